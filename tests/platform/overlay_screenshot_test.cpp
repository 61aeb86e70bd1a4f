#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/headless_runner.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "platform/platform.h"
#include "support/host_test_support.h"

namespace {

// Draws what the stand-ins put on screen with the software renderer and writes it as PNG, into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
class OverlayScreenshotTest : public ::testing::Test {
  protected:
    OverlayScreenshotTest() {
        // Members are constructed before this body runs, so the runner's engine already exists
        // here; likewise the destructor's Shutdown runs before the engine is destroyed.
        platform::Install({});
        platform::SetInteractive(true);
        const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
        // An empty variable counts as unset; taken as a path, it would make the file names
        // relative to the working directory.
        folder_ = keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : temp_.Path();
        const auto& screen = runner_.engine().screen();
        // The tests assert that this is not null before they call Shoot, which dereferences it.
        renderer_ = engine::CreateSdlSurfaceRenderer({screen.width, screen.height});
    }
    ~OverlayScreenshotTest() override { platform::Shutdown(); }

    // Draws a few frames and writes the last; answers the file's size.
    std::uintmax_t Shoot(const std::string& name) {
        // Must exist before the frames are stepped, and it lives until the screenshot has been
        // saved.
        const engine::RenderSystem render(runner_.engine(), *renderer_);
        runner_.StepFrames(3);
        const auto file = folder_ / name;
        EXPECT_TRUE(renderer_->SaveScreenshot(file));
        // A missing file gives 0, which fails the callers' size check, where file_size would
        // throw.
        return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    }

    host_test::TempDir temp_;
    std::filesystem::path folder_;
    engine::HeadlessRunner runner_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(OverlayScreenshotTest, TheAdOverlaySaysWhatItIs) {
    ASSERT_NE(renderer_, nullptr);
    auto& max = *platform::Current().adMediation;
    max.LoadRewardedAd("rewarded");
    runner_.Step();
    max.ShowRewardedAd("rewarded", "ad_rewarded_add_live", "");
    EXPECT_GT(Shoot("stand_in_ad.png"), 10000u);
}

TEST_F(OverlayScreenshotTest, TheStoreSheetAsksBuyOrCancel) {
    ASSERT_NE(renderer_, nullptr);
    // Keeps the controller and ignores everything else. The pointer is not owned, and no test step
    // answers the sheet, so it is still open when the picture is taken.
    struct Quiet final : platform::store::IStoreListener {
        void OnInitialized(platform::store::IStoreController& c) override { controller = &c; }
        void OnInitializeFailed(platform::store::InitializationFailureReason,
                                const std::optional<std::string>&) override {}
        platform::store::ProcessingResult ProcessPurchase(const platform::store::Product&) override {
            return platform::store::ProcessingResult::Complete;
        }
        void OnPurchaseFailed(const platform::store::Product&, platform::store::PurchaseFailureReason,
                              const std::string&) override {}
        platform::store::IStoreController* controller = nullptr;
    };
    auto listener = std::make_shared<Quiet>();
    auto& store = *platform::Current().purchaseStore;
    store.SetPrice("CoinsTier2", {"$9.99", 9.99, "USD", "CoinsTier2"});
    store.Initialize(listener, {{"CoinsTier2", platform::store::ProductType::Consumable, {}}});
    // OnInitialized has to arrive by the end of this frame; the assert below stops the test before
    // a null controller is used.
    runner_.Step();
    ASSERT_NE(listener->controller, nullptr);
    listener->controller->InitiatePurchase("CoinsTier2");
    EXPECT_GT(Shoot("stand_in_store_sheet.png"), 10000u);
}

}  // namespace
