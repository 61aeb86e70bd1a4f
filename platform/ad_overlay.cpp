#include "platform/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/ui.h"

namespace platform {

namespace ui = engine::ui;

namespace {

constexpr int kOverlaySortingOrder = 30000;  // above every panel of the game
const engine::Color kNavy = ui::Rgb(0x1B1F3B);
const engine::Color kCard = ui::Rgb(0x2A2F55);
const engine::Color kBadge = ui::Rgb(0xFFC933);
const engine::Color kGreen = ui::Rgb(0x34C76F);
const engine::Color kSecondary = ui::Rgb(0x3F8CF2);
const engine::Color kMuted = ui::Rgb(0xB9BEDD);

ui::Canvas& OverlayCanvas(engine::Engine& engine, const std::string& name, int order) {
    ui::Canvas& canvas = ui::MakeCanvas(engine, name, order);
    // The whole reference frame stays on screen at any shape, as the game's own canvases do: a
    // narrow phone would otherwise cut the banner's sides.
    canvas.GetComponent<ui::CanvasScaler>()->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
    engine.DontDestroyOnLoad(canvas.gameObject());
    return canvas;
}

std::string WholeSeconds(double seconds) {
    // Rounds up, so 4.2 seconds left reads "5 s" and the count reaches "0 s" only when the time is
    // up. Negative values count as 0.
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0)))) + " s";
}

}  // namespace

AdOverlay& AdOverlay::Show(engine::Engine& engine, Options options, Listener listener) {
    ui::Canvas& canvas = OverlayCanvas(engine, "StandInAdOverlay", kOverlaySortingOrder);
    auto& overlay = canvas.gameObject().AddComponent<AdOverlay>();
    // The options and listener must be in place before Build, which reads the kind, the network
    // and the reward flag to decide what to create.
    overlay.options_ = std::move(options);
    overlay.listener_ = std::move(listener);
    overlay.Build();
    return overlay;
}

void AdOverlay::Build() {
    auto& root = transform();
    ui::MakeBlocker(root, kNavy.WithAlpha(0.97f), "Dimmer");

    ui::Image& card = ui::MakeImage(root, kCard, {900, 1180}, "Card");
    card.SetCornerRadius(40);
    auto& cardRect = card.transform();

    ui::Image& badge = ui::MakeImage(cardRect, kBadge, {300, 84}, "Badge");
    badge.SetCornerRadius(28);
    ui::Place(badge, {0.5f, 1}, {0, -70});
    ui::MakeText(badge.transform(), "AD", {300, 84}, {56, ui::Rgb(0x2B2D42)});

    auto& title = ui::MakeText(cardRect, "Advertisement", {820, 110}, {72});
    ui::Place(title, {0.5f, 1}, {0, -200});
    auto& kind = ui::MakeText(cardRect, options_.kind, {820, 70}, {48, kMuted});
    ui::Place(kind, {0.5f, 1}, {0, -310});

    ui::Image& screen = ui::MakeImage(cardRect, kNavy, {780, 440}, "Screen");
    screen.SetCornerRadius(24);
    ui::Place(screen, {0.5f, 0.5f}, {0, -40});
    ui::MakeText(screen.transform(),
                 "A stand-in ad from " + options_.network + ".\nNo real ad network is contacted.", {700, 300},
                 {40});

    countdown_ = &ui::MakeText(cardRect, "", {820, 70}, {48, kBadge});
    ui::Place(*countdown_, {0.5f, 0}, {0, 215});

    closeButton_ = &ui::MakeButton(
        cardRect, "Close", {520, 120}, [this] { Close(); }, {kGreen, 28, {56}}, "Close");
    ui::Place(*closeButton_, {0.5f, 0}, {0, 90});
    // Hidden until the ad has ended; Refresh shows it then, and only for an interactive viewer.
    closeButton_->gameObject().SetActive(false);

    // Only a rewarded ad can be skipped, so skipButton_ stays unset for an interstitial and
    // Refresh has to test it.
    if (options_.rewarded) {
        skipButton_ = &ui::MakeButton(
            root, "Skip (no reward)", {420, 96}, [this] { Close(); }, {kSecondary, 28, {36}}, "Skip");
        ui::Place(*skipButton_, {1, 1}, {-48, -96});
    }
    // Must come last, since Refresh uses the countdown and close button created above.
    Refresh();
}

void AdOverlay::Refresh() {
    const double left = options_.durationSeconds - elapsed_;
    if (ended_) {
        countdown_->SetText(options_.rewarded ? "Reward earned" : "The ad has ended");
    } else {
        countdown_->SetText((options_.rewarded ? "Reward in " : "Ends in ") + WholeSeconds(left));
    }
    if (options_.interactive) {
        closeButton_->gameObject().SetActive(ended_);
        if (skipButton_ != nullptr) {
            skipButton_->gameObject().SetActive(!ended_);
        }
    } else if (skipButton_ != nullptr) {
        skipButton_->gameObject().SetActive(false);
    }
}

void AdOverlay::Update() {
    if (closed_) {
        return;
    }
    // Unscaled time keeps the ad running while the game's own time is slowed or stopped.
    elapsed_ += engine::Time::unscaledDeltaTime();
    const auto& leaveAt = options_.viewerClosesAfter;
    // A scripted viewer leaves early only if the time given is shorter than the ad: 6 of 15
    // seconds closes without a reward, while 15 of 15 falls through and counts as watched. This
    // check comes first, so one long frame that passes both marks still counts as leaving early.
    if (!options_.interactive && leaveAt && *leaveAt < options_.durationSeconds && elapsed_ >= *leaveAt) {
        Close();
        return;
    }
    if (!ended_ && elapsed_ >= options_.durationSeconds) {
        // Set before the callback, so that onEnded is raised only once and a Close made inside it
        // reports the ad as watched to the end.
        ended_ = true;
        if (listener_.onEnded) {
            listener_.onEnded();
        }
        // The listener may have closed the overlay, in which case there is nothing left to
        // refresh.
        if (closed_) {
            return;
        }
        if (!options_.interactive) {
            Close();
            return;
        }
    }
    Refresh();
}

void AdOverlay::Close() {
    if (closed_) {
        return;
    }
    // Set before the listener runs, so a second press or a Close from within onClosed returns at
    // once.
    closed_ = true;
    engine::Destroy(gameObject());
    // listener_ and ended_ are read after Destroy, so this relies on the component outliving that
    // call.
    if (listener_.onClosed) {
        listener_.onClosed(ended_);
    }
}

AdBannerView& AdBannerView::Show(engine::Engine& engine, Kind kind, const std::string& network) {
    const bool banner = kind == Kind::Banner;
    ui::Canvas& canvas =
        OverlayCanvas(engine, banner ? "StandInBanner" : "StandInMrec", kOverlaySortingOrder - 1);
    auto& view = canvas.gameObject().AddComponent<AdBannerView>();
    const engine::Vector2 size = banner ? engine::Vector2{1080, 150} : engine::Vector2{810, 675};
    ui::Image& plate = ui::MakeImage(canvas.transform(), ui::Rgb(0xE9EAF2), size, "Plate");
    // The MREC is raised by 170, more than the banner's height of 150.
    ui::Place(plate, {0.5f, 0}, {0, banner ? 0.0f : 170.0f});
    ui::Image& badge = ui::MakeImage(plate.transform(), kBadge, {96, 52}, "Badge");
    badge.SetCornerRadius(12);
    ui::Place(badge, {0, 1}, {16, -16});
    ui::MakeText(badge.transform(), "AD", {96, 52}, {32, ui::Rgb(0x2B2D42)});
    ui::MakeText(plate.transform(),
                 std::string(banner ? "Advertisement banner" : "Advertisement") + " · " + network, size,
                 {40, ui::Rgb(0x2B2D42)});
    return view;
}

void AdBannerView::Hide() {
    engine::Destroy(gameObject());
}

}  // namespace platform
