/*
 * Builds three pieces of interface as trees of rects, images and labels, adds the component that
 * runs each one and hands that component handles to the parts it drives. Each builder makes the
 * root and the component first, then the children and the component's fields, so code that runs
 * inside AddComponent finds those fields still empty. The helpers in the unnamed namespace make
 * the parts that repeat. The lives widget and the out-of-lives popup go under a transform the
 * caller gives, while the reward panel makes a canvas of its own.
 */
#include "game/meta/meta_widgets.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/level_interface.h"
#include "game/level_ui/look.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/lives_widget.h"
#include "game/meta/out_of_lives_popup.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

using IconBuilder = std::function<ui::RectTransform&(engine::Transform&, float)>;

// Side of the icon holder and of the icon in it; the icons that fly out take 0.7 of it, which is
// 105. The no-ads line uses it too, so its icon matches the others.
constexpr float kRewardIcon = 150;
// Count for hammers, shuffles, tokens and wheel spins; coins pass 0 and the lives time passes 3.
constexpr int kFlyIcons = 5;

// One line of the reward panel: a glow, the icon over it, "+amount" under it, and the icons that
// fly out, waiting hidden at the icon's place.
RewardBlock MakeRewardBlock(engine::Transform& row, const std::string& name, const IconBuilder& icon,
                            int flyIcons) {
    // Filled with handles to the parts and returned by value; the parts themselves belong to the
    // row's tree.
    RewardBlock block;
    ui::RectTransform& root = ui::MakeRect(row, name, {230, 300});
    ui::Image& glow = ui::MakeCircle(root, look::kGold, 200, "BackLight");
    glow.SetTint(engine::Color{1, 1, 1, 0.4f});
    glow.raycastTarget = false;
    ui::Place(glow, {0.5f, 1}, {0, -5});
    ui::RectTransform& iconHolder = ui::MakeRect(root, "IconHolder", {kRewardIcon, kRewardIcon});
    ui::Place(iconHolder, {0.5f, 1}, {0, -30});
    // block.Icon points at this inner rect and not at the holder, so moving or scaling the icon
    // leaves the fly places, which hang on the holder, where they are.
    ui::RectTransform& holderInner = ui::MakeRect(iconHolder, "Icon", {kRewardIcon, kRewardIcon});
    icon(holderInner, kRewardIcon);
    // Spreads the places around the holder's middle, 14 apart, with every second one raised by 10.
    // Five icons get x of -28, -14, 0, 14, 28 and y of 0, 10, 0, 10, 0; three get x of -14, 0, 14.
    // With 0 the list stays empty, so users of RewardIconsList must accept that.
    for (int i = 0; i < flyIcons; ++i) {
        ui::RectTransform& place = ui::MakeRect(iconHolder, "FlyPlace", {kRewardIcon, kRewardIcon});
        ui::Place(place, {0.5f, 0.5f},
                  {static_cast<float>(i - flyIcons / 2) * 14, static_cast<float>(i % 2) * 10});
        ui::RectTransform& flying = icon(place, kRewardIcon * 0.7f);
        // Just the icon is switched off and its FlyPlace stays active, so inside a visible block
        // turning on the icon alone shows it.
        flying.gameObject().SetActive(false);
        block.RewardIconsList.emplace_back(&flying);
    }
    ui::Text& amount = look::MakeLabel(root, "+0", {230, 80}, look::kButtonTextSize, look::kTextLight);
    amount.wrap = false;
    ui::Place(amount, {0.5f, 0}, {0, 10});
    block.Block = &root.gameObject();
    block.AmountText = &amount;
    block.Icon = &holderInner;
    block.BackLight = &glow;
    // The block is returned hidden and has to be switched on by itself: showing the panel around
    // it is not enough.
    root.gameObject().SetActive(false);
    return block;
}

// A few snowflakes scattered over one part of the screen.
engine::GameObject& Snowflakes(engine::Transform& parent, const std::string& name, Vector2 anchor,
                               std::initializer_list<Vector2> places) {
    ui::RectTransform& root = ui::MakeRect(parent, name, {400, 400});
    ui::Place(root, anchor);
    // Sizes go down by 20 until one is 60 or less, then start again at 100: 90, 70, 50, 100, 80,
    // 60, 100. Groups of three flakes therefore get 90, 70 and 50.
    float size = 90;
    for (const Vector2 at : places) {
        ui::RectTransform& flake = icons::Snowflake(root, size);
        ui::Place(flake, {0.5f, 0.5f}, at);
        size = size > 60 ? size - 20 : 100;
    }
    root.gameObject().SetActive(false);
    return root.gameObject();
}

constexpr float kPillHeight = 96;
// Larger than kPillHeight, so a heart centred on the pill's height stands out by 10 above and
// below it.
constexpr float kHeartSize = 116;

// Makes a label and places it in one call. Anchors run from {0, 0} at the parent's bottom left to
// {1, 1} at its top right, and positive y goes up, so labels hung from the top take a negative y.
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
    // The out pointer is optional; when given, it is set before the function returns, so the
    // caller can use the label at once.
    if (label != nullptr) {
        *label = &over;
    }
    return root.gameObject();
}

}  // namespace

LivesWidget& MakeLivesWidget(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeRect(parent, "LivesWidget", {300, kPillHeight});
    // Measured from the parent's top left corner: kSideMargin plus 190 to the right and 82 down.
    ui::Place(root, {0, 1}, {look::kSideMargin + 120 + 70, -82});
    auto& widget = root.gameObject().AddComponent<LivesWidget>();
    // The pill, heart, timer and button hang on this inner rect, which the widget gets as
    // counterRoot. The two heart badges hang on the root instead, so animating the counter does
    // not carry them along.
    ui::RectTransform& counter = ui::MakeRect(root, "Counter", {300, kPillHeight});
    ui::Image& pill = ui::MakeImage(counter, look::kPlate, {300, kPillHeight}, "Pill");
    // Half the height, 48, turns the short sides into half circles.
    pill.SetCornerRadius(kPillHeight / 2);
    pill.raycastTarget = false;

    ui::RectTransform& heart = icons::Heart(counter, kHeartSize);
    ui::Place(heart, {0, 0.5f}, {-40, 0});
    ui::Text& amount =
        Label(heart, "5", {kHeartSize, 70}, look::kCounterSize, look::kTextLight, {0.5f, 0.5f}, {0, 4});
    // Lies over the same heart as the amount and starts hidden; whoever shows it has to hide the
    // amount, or the two texts overlap.
    ui::Text& infinite = Label(heart, "\u221E", {kHeartSize, 80}, 64, look::kTextLight, {0.5f, 0.5f}, {0, 6});
    infinite.gameObject().SetActive(false);

    // The timer and the FULL label share one spot in the pill, {6, 0}, and both are active when
    // the builder returns. The widget gets each as a holder of its own, so they can be switched
    // separately.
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

    // Both badges sit at the same place under the pill and start hidden. The text of the refill
    // badge is passed on to the widget as well, so its "+1" can be changed.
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

// The card is 920 wide and carries two buttons of 380 at x -205 and 205. They span -395 to -15 and
// 15 to 395, which leaves 30 between them and 65 at each side; a wider button or a narrower card
// has to keep this sum.
OutOfLivesPopup& MakeOutOfLivesPopup(engine::Transform& popupCanvas) {
    constexpr float kCardWidth = 920;
    look::Popup popup = look::MakePopup(popupCanvas, "OutOfLivesPopup", {kCardWidth, 1080}, "MORE LIVES");
    auto& panel = popup.root->AddComponent<OutOfLivesPopup>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.btnExit = &MakePopupCloseButton(card, {});
    // The handler sits on the dimmer, not on the card, so it is the area around the card that
    // reports clicks.
    panel.backClickHandler = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();

    ui::Image& glow = ui::MakeCircle(card.transform(), look::kDanger.WithAlpha(0.16f), 330, "Glow");
    glow.raycastTarget = false;
    ui::Place(glow, {0.5f, 1}, {0, -170});
    ui::RectTransform& heart = icons::Heart(card.transform(), 280);
    ui::Place(heart, {0.5f, 1}, {0, -195});
    panel.heart = &heart;
    // A child of the heart, so the number follows whatever movement or scale panel.heart is given.
    panel.labelLivesAmount = &Label(heart, "0", {200, 130}, 110, look::kTextLight, {0.5f, 0.5f}, {0, 10});

    Label(card.transform(), "Next life in", {kCardWidth - 100, 60}, look::kBodySize, look::kTextMuted,
          {0.5f, 1}, {0, -500});
    panel.labelNextLiveIn = &Label(card.transform(), "30m 00s", {kCardWidth - 100, 80},
                                   look::kTitleSize * 0.8f, look::kTextDark, {0.5f, 1}, {0, -560});

    // One life for an ad.
    ui::Button& ad = look::MakeButton(card.transform(), "", {380, 170}, look::kSecondary, {}, "GainRewarded");
    ui::Place(ad, {0.5f, 0}, {-205, 110});
    // The path has to match the child names that MakeButton builds, because the result is
    // dereferenced at once. The button is made with an empty text and its content is put together
    // here.
    engine::Transform& adContent = *ad.transform().Find("Plate/Content");
    ui::RectTransform& adHeart = icons::Heart(adContent, 90);
    ui::Place(adHeart, {0, 0.5f}, {36, 14});
    Label(adContent, "+1", {140, 90}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {130, 14});
    Label(adContent, "FREE", {340, 50}, look::kSmallSize, look::kTextLight, {0.5f, 0}, {0, 12});
    ui::Image& play = ui::MakeCircle(adContent, look::kTextLight, 70, "AdIcon");
    // The circle lies on the button, and with raycasts off it does not catch a press meant for the
    // button.
    play.raycastTarget = false;
    ui::Place(play, {1, 0.5f}, {-34, 14});
    Label(play.transform(), "AD", {70, 50}, 26, look::kSecondary, {0.5f, 0.5f}, {});
    // The panel receives this handler and reaches the button through it, whereas the coin button
    // below is handed over directly.
    auto& rewarded = ad.gameObject().AddComponent<RewardedButtonHandler>();
    rewarded.button = &ad;
    panel.btnGainRewarded = &rewarded;

    // Every life for coins.
    ui::Button& soft = look::MakeButton(card.transform(), "", {380, 170}, look::kPrimary, {}, "GainSoft");
    ui::Place(soft, {0.5f, 0}, {205, 110});
    engine::Transform& softContent = *soft.transform().Find("Plate/Content");
    ui::RectTransform& softHeart = icons::Heart(softContent, 90);
    ui::Place(softHeart, {0, 0.5f}, {36, 14});
    // Kept by the panel along with the price label, so both numbers can follow the real refill;
    // the "+1" of the ad button has no handle and stays as written.
    panel.labelRefillLivesAmount =
        &Label(softContent, "+5", {140, 90}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {130, 14});
    ui::RectTransform& coin = icons::Coin(softContent, 54);
    ui::Place(coin, {0.5f, 0}, {-60, 10});
    panel.labelSoftPrice =
        &Label(softContent, "900", {160, 56}, look::kSmallSize + 4, look::kTextLight, {0.5f, 0}, {30, 10});
    panel.btnGainSoft = &soft;

    // The captions repeat the x of their buttons, 205 and -205, so moving a button means moving
    // its caption too.
    Label(card.transform(), "Refill", {380, 56}, look::kSmallSize, look::kTextMuted, {0.5f, 0}, {205, 290});
    Label(card.transform(), "Watch an ad", {380, 56}, look::kSmallSize, look::kTextMuted, {0.5f, 0},
          {-205, 290});
    return panel;
}

// Sorted five above the popup order, so rewards appear over an open popup. The component sits on
// the holder and only Root is switched on and off, which keeps the component's own object active
// while the panel is hidden.
ContentRewardPanel& MakeContentRewardPanel(engine::Engine& engine) {
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "RewardCanvas", look::kPopupOrder + 5);
    ui::RectTransform& holder = ui::MakeStretched(canvas.transform(), "ContentRewardPanel");
    auto& panel = holder.gameObject().AddComponent<ContentRewardPanel>();
    ui::RectTransform& root = ui::MakeStretched(holder, "Root");
    ui::Image& back = ui::MakeBlocker(root, look::kNavyBottom.WithAlpha(0.9f), "Back");
    // A soft light behind the rewards.
    ui::Image& vignette = ui::MakeCircle(root, look::kGold, 760, "Vignette");
    vignette.SetTint(engine::Color{1, 1, 1, 0.09f});
    vignette.raycastTarget = false;
    ui::Place(vignette, {0.5f, 0.5f}, {0, 100});

    // The groups stand at the top left, the top right and the bottom middle, each hidden and
    // handed over separately.
    engine::GameObject& flakes1 = Snowflakes(root, "Snowflakes", {0, 1}, {{-60, 40}, {80, -90}, {-20, -180}});
    engine::GameObject& flakes2 =
        Snowflakes(root, "Snowflakes2", {1, 1}, {{40, 20}, {-90, -120}, {60, -220}});
    engine::GameObject& flakes3 =
        Snowflakes(root, "Snowflakes3", {0.5f, 0}, {{-300, 60}, {320, 120}, {0, -20}});

    // Holds the header, the lines and the claim button, so one scale change resizes them together,
    // while the background, snowflakes and fly target keep their size.
    ui::RectTransform& scaler = ui::MakeRect(root, "ContentScaler", {1000, 900});
    ui::Place(scaler, {0.5f, 0.5f}, {0, 60});
    ui::RectTransform& header = ui::MakeRect(scaler, "Header", {1000, 200});
    ui::Place(header, {0.5f, 1});
    ui::Text& title = look::MakeLabel(header, "REWARD!", {1000, 150}, 110, look::kGold);
    title.wrap = false;
    // Stands at the same place as the plain title, and neither is hidden here; the panel gets both
    // objects to choose between. The longer text has a smaller font, 80 against 110, for the same
    // 1000 width.
    ui::Text& passTitle = look::MakeLabel(header, "BATTLE PASS REWARD", {1000, 150}, 80, look::kGold);
    passTitle.wrap = false;

    ui::HorizontalLayoutGroup& row = ui::MakeRow(scaler, {ContentRewardPanel::LinesWidth, 300}, 10, "Lines");
    ui::Place(row, {0.5f, 0.5f}, {0, 40});
    // The lambdas must name their reference return type. Without it the type would be deduced as a
    // plain RectTransform, a temporary that IconBuilder's reference result cannot bind to.
    panel.coinsReward = MakeRewardBlock(
        row.transform(), "Coins",
        [](engine::Transform& p, float s) -> ui::RectTransform& { return icons::Coin(p, s); }, 0);
    panel.hammersReward = MakeRewardBlock(
        row.transform(), "Hammers",
        [](engine::Transform& p, float s) -> ui::RectTransform& { return icons::Hammer(p, s); }, kFlyIcons);
    panel.shufflesReward = MakeRewardBlock(
        row.transform(), "Shuffles",
        [](engine::Transform& p, float s) -> ui::RectTransform& {
            return icons::Shuffle(p, s, look::kSecondary);
        },
        kFlyIcons);
    panel.tokensReward = MakeRewardBlock(
        row.transform(), "Tokens",
        [](engine::Transform& p, float s) -> ui::RectTransform& { return icons::Token(p, s); }, kFlyIcons);
    panel.wheelSpinsReward = MakeRewardBlock(
        row.transform(), "WheelSpins",
        [](engine::Transform& p, float s) -> ui::RectTransform& { return icons::WheelSpin(p, s); },
        kFlyIcons);
    panel.livesSecondsReward = MakeRewardBlock(
        row.transform(), "LivesSeconds",
        [](engine::Transform& p, float s) -> ui::RectTransform& { return icons::Heart(p, s); }, 3);
    // The no-ads line: an icon over its glow, with the words under it.
    ui::RectTransform& noAds = ui::MakeRect(row.transform(), "NoAds", {230, 300});
    ui::Image& noAdsGlow = ui::MakeCircle(noAds, look::kGold, 200, "BackLight");
    noAdsGlow.SetTint(engine::Color{1, 1, 1, 0.4f});
    noAdsGlow.raycastTarget = false;
    ui::Place(noAdsGlow, {0.5f, 1}, {0, -5});
    ui::RectTransform& noAdsHolder = ui::MakeRect(noAds, "IconHolder", {kRewardIcon, kRewardIcon});
    ui::Place(noAdsHolder, {0.5f, 1}, {0, -30});
    ui::RectTransform& noAdsIcon = icons::NoAds(noAdsHolder, kRewardIcon);
    ui::Text& noAdsText = look::MakeLabel(noAds, "NO ADS", {230, 80}, look::kCounterSize, look::kTextLight);
    noAdsText.wrap = false;
    ui::Place(noAdsText, {0.5f, 0}, {0, 10});
    noAds.gameObject().SetActive(false);

    ui::Button& claim = look::MakeButton(scaler, "CLAIM", {560, 150}, look::kPrimary, {}, "Claim");
    ui::Place(claim, {0.5f, 0}, {0, 40});

    // An empty rect that just marks a position, 160 above the bottom middle of the screen. As a
    // child of Root it stays put when ContentScaler is scaled.
    ui::RectTransform& bottom = ui::MakeRect(root, "BottomFlyTarget", {100, 100});
    ui::Place(bottom, {0.5f, 0}, {0, 160});

    panel.panelRoot = &root.gameObject();
    panel.contentScaler = &scaler;
    panel.lines = &row;
    panel.back = &back;
    panel.header = &header;
    panel.title = &title.gameObject();
    panel.titleBattlePassReward = &passTitle.gameObject();
    panel.claimButton = &claim;
    panel.vignette = &vignette;
    panel.snowflakes = &flakes1;
    panel.snowflakes2 = &flakes2;
    panel.snowflakes3 = &flakes3;
    panel.noAdsBlock = &noAds.gameObject();
    panel.noAdsIcon = &noAdsIcon;
    panel.noAdsBackLight = &noAdsGlow;
    panel.bottomFlyTarget = &bottom;
    // Done last, after the handles are set. Turning Root on again brings back the titles and the
    // claim button, but the reward lines and snowflakes keep their own hidden state.
    root.gameObject().SetActive(false);
    return panel;
}

}  // namespace game
