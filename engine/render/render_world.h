#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;

// Anything that puts draw commands on the frame's list: sprite renderers, canvases, particles.
class Drawable {
  public:
    virtual void CollectDraws(DrawList& out) = 0;

  protected:
    ~Drawable() = default;
};

// Guesses text size from the font size alone; the renderer installs the real font's metrics.
class ApproximateTextMeasurer final : public TextMeasurer {
  public:
    [[nodiscard]] Vector2 Measure(std::string_view text, float fontSize) const override;
};

// What the engine draws each frame. Drawables register while they are enabled.
class RenderWorld {
  public:
    RenderWorld() : measurer_(std::make_shared<ApproximateTextMeasurer>()) {}

    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);
    // Asks every registered drawable for its commands, then sorts them.
    void Collect(DrawList& out);
    [[nodiscard]] std::size_t DrawableCount() const { return drawables_.size(); }

    [[nodiscard]] const TextMeasurer& textMeasurer() const { return *measurer_; }
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurer_ = std::move(measurer); }

    // Enabled cameras, in the order they were enabled.
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first camera tagged main, else the first camera; null when there is none.
    [[nodiscard]] Camera* mainCamera() const;

  private:
    std::vector<Drawable*> drawables_;   // not owned; each unregisters before it goes
    std::vector<Drawable*> collecting_;  // this frame's, kept so a frame allocates nothing
    std::vector<Camera*> cameras_;       // likewise
    std::shared_ptr<const TextMeasurer> measurer_;
};

}  // namespace engine
