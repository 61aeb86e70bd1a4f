#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace platform {

// A full-screen ad of the stand-in mediation as the window shows it: a screen that says it is an
// advertisement, counts down to its end and can then be closed. A rewarded ad can also be
// skipped before its end, which forfeits the reward. Without a player (headless runs, tests) the
// viewer closes it by script: at its end, or earlier when told.
class AdOverlay final : public engine::GameBehaviour {
  public:
    struct Options {
        std::string kind;  // "Interstitial" or "Rewarded video"
        std::string network;
        std::string placement;
        double durationSeconds = 5;
        bool rewarded = false;
        bool interactive = false;
        std::optional<double> viewerClosesAfter;  // headless: seconds watched before closing
    };
    // onEnded runs once when the ad has played to its end; onClosed once when it goes, with
    // whether it had played to its end.
    struct Listener {
        std::function<void()> onEnded;
        std::function<void(bool watchedToEnd)> onClosed;
    };

    // Builds the overlay on a canvas of its own that survives scene loads.
    static AdOverlay& Show(engine::Engine& engine, Options options, Listener listener);

    void Update() override;
    // The close button, or the skip button of a rewarded ad before its end.
    void Close();

    [[nodiscard]] double elapsed() const { return elapsed_; }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] const Options& options() const { return options_; }

  private:
    void Build();
    void Refresh();

    Options options_;
    Listener listener_;
    double elapsed_ = 0;
    bool ended_ = false;
    bool closed_ = false;
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Button* skipButton_ = nullptr;
};

// The banner strip and the MREC box of the stand-in mediation, drawn over the game while shown.
class AdBannerView final : public engine::GameBehaviour {
  public:
    enum class Kind { Banner, MRec };
    static AdBannerView& Show(engine::Engine& engine, Kind kind, const std::string& network);
    void Hide();
};

}  // namespace platform
