/*
 * Supplies the renderer for headless runs: it accepts frames and drops them, yet remembers the
 * size it is given and measures text with the font, so layout can go on without a display.
 */
#include "engine/render/renderer.h"

#include "engine/log.h"
#include "engine/render/font.h"

namespace engine {

namespace {

class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(OutputSize size) : size_(size), measurer_(CreateFontTextMeasurer()) {}

    [[nodiscard]] RendererKind kind() const override { return RendererKind::None; }
    [[nodiscard]] std::string name() const override { return "none"; }
    [[nodiscard]] OutputSize outputSize() const override { return size_; }
    // Storing the size makes outputSize() agree with the screen, so the render system asks once
    // per change and not once a frame.
    void Resize(OutputSize size) override { size_ = size; }
    void Draw(const DrawList& /*frame*/, Color /*background*/) override {}
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path& file) override {
        // Failing loudly keeps a caller from expecting a file.
        Debug::LogError("Cannot write " + file.string() + ": nothing is drawn without a renderer");
        return false;
    }
    [[nodiscard]] std::shared_ptr<const TextMeasurer> textMeasurer() const override { return measurer_; }

  private:
    OutputSize size_;
    std::shared_ptr<const TextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer(OutputSize size) {
    return std::make_unique<NullRenderer>(size);
}

}  // namespace engine
