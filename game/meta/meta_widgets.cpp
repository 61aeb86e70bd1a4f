#include "game/meta/meta_widgets.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/level_interface.h"
#include "game/level_ui/look.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/meta/lives_widget.h"
#include "game/meta/out_of_lives_popup.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

constexpr float kPillHeight = 96;
constexpr float kHeartSize = 116;

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                engine::Color color, Vector2 anchor, Vector2 at) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color);
    ui::Place(label, anchor, at);
    return label;
}

// A heart with a bold text over it, as the widget's little animations show.
engine::GameObject& HeartBadge(engine::Transform& parent, const std::string& name, const std::string& text,
                               ui::Text** label) {
    ui::RectTransform& root = ui::MakeRect(parent, name, {kHeartSize, kHeartSize});
    icons::Heart(root, kHeartSize * 0.9f);
    ui::Text& over =
        Label(root, text, {kHeartSize, 60}, look::kCounterSize, look::kTextLight, {0.5f, 0.5f}, {0, 4});
    if (label != nullptr) {
        *label = &over;
    }
    return root.gameObject();
}

}  // namespace

LivesWidget& MakeLivesWidget(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeRect(parent, "LivesWidget", {300, kPillHeight});
    ui::Place(root, {0, 1}, {look::kSideMargin + 120 + 70, -82});
    auto& widget = root.gameObject().AddComponent<LivesWidget>();
    ui::RectTransform& counter = ui::MakeRect(root, "Counter", {300, kPillHeight});
    ui::Image& pill = ui::MakeImage(counter, look::kPlate, {300, kPillHeight}, "Pill");
    pill.SetCornerRadius(kPillHeight / 2);
    pill.raycastTarget = false;

    ui::RectTransform& heart = icons::Heart(counter, kHeartSize);
    ui::Place(heart, {0, 0.5f}, {-40, 0});
    ui::Text& amount =
        Label(heart, "5", {kHeartSize, 70}, look::kCounterSize, look::kTextLight, {0.5f, 0.5f}, {0, 4});
    ui::Text& infinite = Label(heart, "\u221E", {kHeartSize, 80}, 64, look::kTextLight, {0.5f, 0.5f}, {0, 6});
    infinite.gameObject().SetActive(false);

    ui::RectTransform& timer = ui::MakeRect(counter, "Timer", {170, 80});
    ui::Place(timer, {0.5f, 0.5f}, {6, 0});
    ui::Text& timerText =
        Label(timer, "0:00", {170, 80}, look::kSmallSize + 4, look::kTextLight, {0.5f, 0.5f}, {});
    ui::Text& full =
        Label(counter, "FULL", {170, 80}, look::kSmallSize + 4, look::kTextLight, {0.5f, 0.5f}, {6, 0});

    ui::Button& add = look::MakeRoundButton(
        counter, 84, look::kPrimary,
        [](engine::Transform& at, float size) { icons::Plus(at, size * 0.8f, look::kTextLight); }, {},
        "AddLives");
    ui::Place(add, {1, 0.5f}, {14, 0});

    ui::Text* reducedText = nullptr;
    engine::GameObject& reduced = HeartBadge(root, "HeartReduced", "-1", &reducedText);
    ui::Place(*ui::RectOf(reduced.transform()), {0, 0}, {-40, -90});
    reduced.SetActive(false);
    ui::Text* refillText = nullptr;
    engine::GameObject& refill = HeartBadge(root, "HeartRefill", "+1", &refillText);
    ui::Place(*ui::RectOf(refill.transform()), {0, 0}, {-40, -90});
    refill.SetActive(false);

    widget.counterRoot = &counter;
    widget.labelAmount = &amount;
    widget.labelTimer = &timerText;
    widget.infiniteLivesIcon = &infinite.gameObject();
    widget.timerHolder = &timer.gameObject();
    widget.fullHolder = &full.gameObject();
    widget.heartReducedAnim = &reduced;
    widget.heartRefillAnim = &refill;
    widget.heartRefillText = refillText;
    widget.btnAddLives = &add;
    return widget;
}

OutOfLivesPopup& MakeOutOfLivesPopup(engine::Transform& popupCanvas) {
    constexpr float kCardWidth = 920;
    look::Popup popup = look::MakePopup(popupCanvas, "OutOfLivesPopup", {kCardWidth, 1080}, "MORE LIVES");
    auto& panel = popup.root->AddComponent<OutOfLivesPopup>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.btnExit = &MakePopupCloseButton(card, {});
    panel.backClickHandler = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();

    ui::Image& glow = ui::MakeCircle(card.transform(), look::kDanger.WithAlpha(0.16f), 330, "Glow");
    glow.raycastTarget = false;
    ui::Place(glow, {0.5f, 1}, {0, -170});
    ui::RectTransform& heart = icons::Heart(card.transform(), 280);
    ui::Place(heart, {0.5f, 1}, {0, -195});
    panel.heart = &heart;
    panel.labelLivesAmount = &Label(heart, "0", {200, 130}, 110, look::kTextLight, {0.5f, 0.5f}, {0, 10});

    Label(card.transform(), "Next life in", {kCardWidth - 100, 60}, look::kBodySize, look::kTextMuted,
          {0.5f, 1}, {0, -500});
    panel.labelNextLiveIn = &Label(card.transform(), "30m 00s", {kCardWidth - 100, 80},
                                   look::kTitleSize * 0.8f, look::kTextDark, {0.5f, 1}, {0, -560});

    // One life for an ad.
    ui::Button& ad = look::MakeButton(card.transform(), "", {380, 170}, look::kSecondary, {}, "GainRewarded");
    ui::Place(ad, {0.5f, 0}, {-205, 110});
    engine::Transform& adContent = *ad.transform().Find("Plate/Content");
    ui::RectTransform& adHeart = icons::Heart(adContent, 90);
    ui::Place(adHeart, {0, 0.5f}, {36, 14});
    Label(adContent, "+1", {140, 90}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {130, 14});
    Label(adContent, "FREE", {340, 50}, look::kSmallSize, look::kTextLight, {0.5f, 0}, {0, 12});
    ui::Image& play = ui::MakeCircle(adContent, look::kTextLight, 70, "AdIcon");
    play.raycastTarget = false;
    ui::Place(play, {1, 0.5f}, {-34, 14});
    Label(play.transform(), "AD", {70, 50}, 26, look::kSecondary, {0.5f, 0.5f}, {});
    auto& rewarded = ad.gameObject().AddComponent<RewardedButtonHandler>();
    rewarded.button = &ad;
    panel.btnGainRewarded = &rewarded;

    // Every life for coins.
    ui::Button& soft = look::MakeButton(card.transform(), "", {380, 170}, look::kPrimary, {}, "GainSoft");
    ui::Place(soft, {0.5f, 0}, {205, 110});
    engine::Transform& softContent = *soft.transform().Find("Plate/Content");
    ui::RectTransform& softHeart = icons::Heart(softContent, 90);
    ui::Place(softHeart, {0, 0.5f}, {36, 14});
    panel.labelRefillLivesAmount =
        &Label(softContent, "+5", {140, 90}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {130, 14});
    ui::RectTransform& coin = icons::Coin(softContent, 54);
    ui::Place(coin, {0.5f, 0}, {-60, 10});
    panel.labelSoftPrice =
        &Label(softContent, "900", {160, 56}, look::kSmallSize + 4, look::kTextLight, {0.5f, 0}, {30, 10});
    panel.btnGainSoft = &soft;

    Label(card.transform(), "Refill", {380, 56}, look::kSmallSize, look::kTextMuted, {0.5f, 0}, {205, 290});
    Label(card.transform(), "Watch an ad", {380, 56}, look::kSmallSize, look::kTextMuted, {0.5f, 0},
          {-205, 290});
    return panel;
}

}  // namespace game
