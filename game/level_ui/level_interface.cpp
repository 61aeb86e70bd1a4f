#include "game/level_ui/level_interface.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/flow/fade_manager.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/fail_panel_lose_block.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/scene_widgets.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/currency_counter.h"
#include "game/meta/fail_offer_pack.h"
#include "game/meta/lives_widget.h"
#include "game/meta/meta_widgets.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/out_of_lives_popup.h"
#include "game/meta/promotion_offer_selector_block.h"
#include "game/meta/reward_display.h"
#include "game/meta/shop.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector2;

namespace {

using IconBuilder = std::function<void(engine::Transform&, float)>;

constexpr float kCardWidth = 920;
constexpr float kRoundButton = 120;
constexpr Vector2 kWideButton{640, 140};

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                engine::Color color, Vector2 anchor, Vector2 at, bool bold = true) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// A popup close button on the card's top right corner, with the back key behind it.
ui::Button& CloseButton(ui::Image& card, std::function<void()> onClick) {
    ui::Button& close = look::MakeRoundButton(
        card.transform(), 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); },
        std::move(onClick), "Close");
    ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    return close;
}

// The targets strip: a plate holding one counter per target, in a row.
LevelTargetsWidget& MakeTargetsStrip(engine::Transform& parent, const std::string& name) {
    ui::RectTransform& root = ui::MakeRect(parent, name, {900, 190});
    auto& widget = root.gameObject().AddComponent<LevelTargetsWidget>();
    ui::Image& back = ui::MakeImage(root, look::kPlate, {900, 190}, "Back");
    back.SetCornerRadius(44);
    back.raycastTarget = false;
    ui::HorizontalLayoutGroup& row = ui::MakeRow(root, {880, 180}, 18, "Content");
    ui::Image& banner = ui::MakeImage(root, look::kPlate, {900, 190}, "ClearTheField");
    banner.SetCornerRadius(44);
    banner.raycastTarget = false;
    look::MakeLabel(banner.transform(), "CLEAR THE FIELD", {860, 120}, look::kCounterSize, look::kTextLight);
    banner.gameObject().SetActive(false);
    widget.back = &back;
    widget.contentRoot = ui::RectOf(row);
    widget.clearTheFieldGroup = &banner.gameObject();
    return widget;
}

engine::GameObject& BuildGamePanel(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("GamePanel", parent).transform());
    root.Stretch();
    auto& panel = root.gameObject().AddComponent<GamePanel>();

    ui::Button& settings = look::MakeRoundButton(
        root, kRoundButton, look::kSecondary,
        [](engine::Transform& at, float size) { icons::Gear(at, size, look::kTextLight); }, {}, "Settings");
    ui::Place(settings, {0, 1}, {look::kSideMargin, -72});
    ui::Button& reset = look::MakeRoundButton(
        root, kRoundButton, look::kSecondary,
        [](engine::Transform& at, float size) { icons::Retry(at, size, look::kTextLight); }, {}, "Restart");
    ui::Place(reset, {0, 1}, {look::kSideMargin + kRoundButton + 28, -72});
    ui::Button& home = look::MakeRoundButton(
        root, kRoundButton, look::kSecondary,
        [](engine::Transform& at, float size) { icons::House(at, size, look::kTextLight); }, {}, "Home");
    ui::Place(home, {0, 1}, {look::kSideMargin + kRoundButton + 28, -72});

    ui::Text& level = Label(root, "LEVEL 1", {340, 90}, 56, look::kTextLight, {0.5f, 1}, {-44, -86});

    ui::RectTransform& targetsRoot = ui::MakeRect(root, "TargetsTopRoot", {900, 190});
    ui::Place(targetsRoot, {0.5f, 1}, {0, -288});
    LevelTargetsWidget& targets = MakeTargetsStrip(targetsRoot, "LevelTargetsWidget");

    auto& streak =
        ui::MakeRect(root, "WinstreakWidget", {10, 10}).gameObject().AddComponent<WinstreakWidget>();
    auto& skill =
        ui::MakeRect(root, "SkillDisplayWidget", {10, 10}).gameObject().AddComponent<SkillDisplayWidget>();

    panel.btnSettings = &settings;
    panel.btnReset = &reset;
    panel.btnHome = &home;
    panel.labelLevel = &level;
    panel.targetsWidgetTopRoot = &targetsRoot;
    panel.levelTargetsWidget = &targets;
    panel.winstreakWidget = &streak;
    panel.skillDisplayWidget = &skill;
    return root.gameObject();
}

// A wide button whose label sits left of a coin and a price.
ui::Button& PriceButton(engine::Transform& parent, const std::string& text, std::function<void()> onClick,
                        ui::Text*& price) {
    ui::Button& button =
        look::MakeButton(parent, "", kWideButton, look::kPrimary, std::move(onClick), "ContinueSoft");
    engine::Transform& content = *button.transform().Find("Plate/Content");
    Label(content, text, {320, 100}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {44, 0});
    ui::RectTransform& coin = icons::Coin(content, 84);
    ui::Place(coin, {1, 0.5f}, {-190, 0});
    price = &Label(content, "900", {170, 100}, look::kButtonTextSize, look::kTextLight, {1, 0.5f}, {-20, 0});
    price->alignment = ui::TextAnchor::MiddleLeft;
    return button;
}

// One line of what a give-up costs: an icon over its amount.
engine::GameObject& LoseLine(engine::Transform& row, const IconBuilder& icon, ui::Text** amount) {
    ui::Image& tile = ui::MakeImage(row, look::kPanelInset, {170, 190}, "Line");
    tile.SetCornerRadius(28);
    tile.raycastTarget = false;
    ui::RectTransform& holder = ui::MakeRect(tile.transform(), "Icon", {96, 96});
    ui::Place(holder, {0.5f, 1}, {0, -18});
    icon(holder, 96);
    if (amount != nullptr) {
        *amount = &Label(tile.transform(), "", {160, 60}, look::kCounterSize * 0.85f, look::kTextDark,
                         {0.5f, 0}, {0, 12});
    }
    return tile.gameObject();
}

FailPanelLoseBlock& BuildLoseBlock(ui::Image& card) {
    ui::RectTransform& root = ui::MakeRect(card.transform(), "LoseBlock", {kCardWidth - 80, 360});
    ui::Place(root, {0.5f, 1}, {0, -300});
    auto& block = root.gameObject().AddComponent<FailPanelLoseBlock>();
    ui::RectTransform& normal = ui::MakeRect(root, "Normal", {kCardWidth - 80, 360});
    Label(normal, "If you give up, you lose:", {kCardWidth - 80, 70}, look::kBodySize, look::kTextDark,
          {0.5f, 1}, {0, -10}, false);
    ui::HorizontalLayoutGroup& row = ui::MakeRow(normal, {kCardWidth - 80, 200}, 16, "Lines");
    ui::Place(row, {0.5f, 1}, {0, -100});
    ui::Text* streak = nullptr;
    ui::Text* lava = nullptr;
    ui::Text* collect = nullptr;
    ui::Text* skill = nullptr;
    ui::Text* race = nullptr;
    block.WinstreakBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Rocket(at, s); }, &streak);
    block.LavaEventBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Gift(at, s); }, &lava);
    block.CollectibleEventBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Star(at, s); }, &collect);
    block.SkillBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Crown(at, s); }, &skill);
    ui::Text* life = nullptr;
    block.LifeBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Heart(at, s); }, &life);
    life->SetText(look::Bold("-1"));
    block.RaceBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Trophy(at, s); }, &race);
    block.WinstreakAmountText = streak;
    block.LavaEventAmountText = lava;
    block.CollectibleEventAmountText = collect;
    block.SkillLevelText = skill;
    block.RaceProgressText = race;
    block.NormalBlock = &normal.gameObject();
    ui::RectTransform& challenge = ui::MakeRect(root, "Challenge", {kCardWidth - 80, 360});
    ui::Text& plain =
        Label(challenge, "Give up, and this challenge level starts over.", {kCardWidth - 120, 200},
              look::kBodySize, look::kTextDark, {0.5f, 0.5f}, {0, 0}, false);
    plain.wrap = true;
    block.ChallengeBlock = &challenge.gameObject();
    root.gameObject().SetActive(false);
    return block;
}

FailOfferPack& BuildFailOffer(ui::Image& card) {
    ui::Image& plate =
        ui::MakeImage(card.transform(), look::kPanelInset, {kCardWidth - 100, 200}, "FailOffer");
    plate.SetCornerRadius(32);
    plate.raycastTarget = false;
    ui::Place(plate, {0.5f, 0}, {0, 290});
    auto& offer = plate.gameObject().AddComponent<FailOfferPack>();
    Label(plate.transform(), "Booster pack", {340, 60}, look::kSmallSize, look::kTextMuted, {0, 1},
          {30, -18});
    ui::RectTransform& hammer = icons::Hammer(plate.transform(), 100);
    ui::Place(hammer, {0, 0.5f}, {40, -16});
    Label(plate.transform(), "x1", {80, 60}, look::kCounterSize, look::kTextDark, {0, 0.5f}, {140, -16});
    ui::RectTransform& shuffle = icons::Shuffle(plate.transform(), 100, look::kSecondary);
    ui::Place(shuffle, {0, 0.5f}, {240, -16});
    Label(plate.transform(), "x1", {80, 60}, look::kCounterSize, look::kTextDark, {0, 0.5f}, {340, -16});
    ui::Button& buy = look::MakeButton(plate.transform(), "", {300, 120}, look::kSecondary, {}, "Buy");
    ui::Place(buy, {1, 0.5f}, {-30, 0});
    ui::Text& price = look::MakeLabel(*buy.transform().Find("Plate/Content"), "", {280, 100},
                                      look::kCounterSize, look::kTextLight);
    offer.buyButton = &buy;
    offer.packPrice = &price;
    plate.gameObject().SetActive(false);
    return offer;
}

FailPanel& BuildFailPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "FailPanel", {kCardWidth, 1100}, "out of space");
    ui::Place(*popup.card->transform().parent(), {0.5f, 0.5f}, {0, -70});
    auto& panel = popup.root->AddComponent<FailPanel>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.header = popup.title;
    panel.btnClose = &CloseButton(card, {});

    ui::RectTransform& finalTitle = ui::MakeRect(card.transform(), "FinalTitle", {kCardWidth, 150});
    ui::Place(finalTitle, {0.5f, 1});
    Label(finalTitle, "LEVEL FAILED", {kCardWidth - 200, 110}, look::kTitleSize, look::kDanger, {0.5f, 0.5f},
          {});
    panel.finalPhaseTitleGroup = &finalTitle.gameObject();

    panel.labelLevelNumber = &Label(card.transform(), "LEVEL 1", {kCardWidth, 70}, look::kCounterSize,
                                    look::kTextMuted, {0.5f, 1}, {0, -168});

    // First phase: the offer of a continue, with a picture of parts about to go.
    ui::RectTransform& first = ui::MakeRect(card.transform(), "FirstPhase", {kCardWidth - 80, 400});
    ui::Place(first, {0.5f, 1}, {0, -250});
    ui::RectTransform& grid = ui::MakeRect(first, "Picture", {300, 200});
    ui::Place(grid, {0.5f, 1}, {0, -10});
    constexpr unsigned kColors[6] = {0xF25C6B, 0x3FB6F2, 0xFCCC40, 0x6BD66B, 0xB36BF2, 0xFF9A3C};
    for (int i = 0; i < 6; ++i) {
        ui::RectTransform& cell = ui::MakeRect(grid, "Cell", {92, 92});
        ui::Place(cell, {0, 1}, {static_cast<float>(i % 3) * 104, -static_cast<float>(i / 3) * 104});
        icons::Part(cell, 92,
                    i == 1 || i == 5 ? engine::Color::Lerp(ui::Rgb(kColors[i]), engine::Color::White(), 0.5f)
                                     : ui::Rgb(kColors[i]));
    }
    ui::RectTransform& hammer = icons::Hammer(grid, 130);
    ui::Place(hammer, {1, 1}, {60, 30});
    Label(first, "No room left! Clear up to 5 cells and play on?", {kCardWidth - 160, 140}, look::kBodySize,
          look::kTextDark, {0.5f, 1}, {0, -230}, false)
        .wrap = true;
    panel.firstPhaseBlock = &first.gameObject();

    panel.loseBlock = &BuildLoseBlock(card);

    // Final phase: what was still to collect.
    ui::RectTransform& final = ui::MakeRect(card.transform(), "FinalPhase", {kCardWidth - 80, 400});
    ui::Place(final, {0.5f, 1}, {0, -260});
    Label(final, "Targets left", {kCardWidth - 80, 70}, look::kBodySize, look::kTextDark, {0.5f, 1}, {0, 0},
          false);
    ui::RectTransform& ownTargets = ui::MakeRect(final, "Targets", {900, 190});
    ui::Place(ownTargets, {0.5f, 1}, {0, -90});
    LevelTargetsWidget& own = MakeTargetsStrip(ownTargets, "FailTargets");
    panel.targetsWidget = &own;
    panel.finalPhaseBlock = &final.gameObject();
    final.gameObject().SetActive(false);

    panel.failOffer = &BuildFailOffer(card);
    auto& promotion = ui::MakeRect(card.transform(), "Offers", {10, 10})
                          .gameObject()
                          .AddComponent<PromotionOfferSelectorBlock>();
    panel.offerBlock = &promotion;

    ui::Text* price = nullptr;
    ui::Button& continueSoft = PriceButton(card.transform(), "Continue", {}, price);
    ui::Place(continueSoft, {0.5f, 0}, {0, 100});
    panel.btnContinueSoft = &continueSoft;
    panel.labelContinueSoftPrice = price;

    ui::Button& tryAgain =
        look::MakeButton(card.transform(), "try again", kWideButton, look::kSecondary, {}, "TryAgain");
    ui::Place(tryAgain, {0.5f, 0}, {0, 100});
    // The glow breathes behind the button: first under it, so drawn before it.
    ui::Image& glow =
        ui::MakeImage(tryAgain.transform(), look::kSecondary.WithAlpha(0.25f), {740, 210}, "Glow");
    glow.transform().SetAsFirstSibling();
    glow.SetCornerRadius(105);
    glow.raycastTarget = false;
    tw::DOScale(glow.transform(), 1.06f, 0.7f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutSine);
    panel.tryAgainGlowAnimation = &glow.gameObject();
    panel.btnTryAgain = &tryAgain;
    panel.tryAgainButtonText =
        tryAgain.transform().Find("Plate/Content/Label")->gameObject().GetComponent<ui::Text>();

    panel.hudTargetsHolder = ui::RectOf(popup.root->transform());
    return panel;
}

WinPanelNormalMode& BuildWinPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "WinPanelNormalMode", {kCardWidth, 1300}, "LEVEL 1");
    ui::Place(*popup.card->transform().parent(), {0.5f, 0.5f}, {0, -40});
    auto& panel = popup.root->AddComponent<WinPanelNormalMode>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.labelLevel = popup.title;

    ui::Image& rays = ui::MakeCircle(card.transform(), look::kGold.WithAlpha(0.22f), 270, "Glow");
    rays.raycastTarget = false;
    ui::Place(rays, {0.5f, 1}, {0, -160});
    ui::RectTransform& trophy = icons::Trophy(card.transform(), 220);
    ui::Place(trophy, {0.5f, 1}, {0, -185});
    Label(card.transform(), "LEVEL COMPLETE!", {kCardWidth - 60, 90}, 64, look::kPrimary, {0.5f, 1},
          {0, -420});

    // The strip settles on this holder's middle.
    ui::RectTransform& targets = ui::MakeRect(card.transform(), "TargetsParent", {900, 190});
    ui::Place(targets, {0.5f, 1}, {0, -660});
    targets.SetPivot({0.5f, 0.5f});
    panel.targetsParent = &targets;
    ui::RectTransform& streakParent = ui::MakeRect(card.transform(), "WinstreakParent", {400, 150});
    ui::Place(streakParent, {0.5f, 1}, {0, -170});
    panel.winstreakParent = &streakParent;
    panel.winstreakLabel = &Label(card.transform(), "WIN STREAK UNLOCKED!", {kCardWidth, 70}, look::kBodySize,
                                  look::kGold, {0.5f, 1}, {0, -505});

    ui::RectTransform& reward = ui::MakeRect(card.transform(), "Reward", {kCardWidth, 400});
    ui::Place(reward, {0.5f, 0}, {0, 40});
    ui::Image& pill = ui::MakeImage(reward, look::kPanelInset, {420, 130}, "RewardPill");
    pill.SetCornerRadius(65);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 1}, {0, -20});
    ui::RectTransform& coin = icons::Coin(pill.transform(), 120);
    ui::Place(coin, {0, 0.5f}, {30, 0});
    panel.coinIcon = &coin;
    panel.labelRewardAmount =
        &Label(pill.transform(), "+50", {240, 110}, 80, ui::Rgb(0xC98A00), {1, 0.5f}, {-40, 0});
    ui::Button& next = look::MakeButton(reward, "NEXT", {600, 150}, look::kPrimary, {}, "Next");
    ui::Place(next, {0.5f, 0}, {0, 60});
    panel.btnNext = &next;
    panel.rewardGroup = &reward;
    return panel;
}

WinPanelChallengeMode& BuildChallengeWinPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "WinPanelChallengeMode", {kCardWidth, 1300}, "CHALLENGE 1");
    ui::Place(*popup.card->transform().parent(), {0.5f, 0.5f}, {0, -60});
    auto& panel = popup.root->AddComponent<WinPanelChallengeMode>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.labelLevel = popup.title;
    ui::RectTransform& crown = icons::Crown(card.transform(), 260);
    ui::Place(crown, {0.5f, 1}, {0, -200});
    Label(card.transform(), "CHALLENGE WON!", {kCardWidth - 60, 90}, 64, look::kPrimary, {0.5f, 1},
          {0, -480});
    ui::RectTransform& targets = ui::MakeRect(card.transform(), "TargetsParent", {900, 190});
    ui::Place(targets, {0.5f, 1}, {0, -600});
    targets.SetPivot({0.5f, 0.5f});
    panel.targetsParent = &targets;
    ui::RectTransform& streakParent = ui::MakeRect(card.transform(), "WinstreakParent", {400, 150});
    ui::Place(streakParent, {0.5f, 1}, {0, -170});
    panel.winstreakParent = &streakParent;
    auto& display = ui::MakeRect(card.transform(), "RewardDisplay", {kCardWidth - 100, 200})
                        .gameObject()
                        .AddComponent<RewardDisplay>();
    ui::Place(display, {0.5f, 0}, {0, 250});
    panel.rewardDisplay = &display;
    ui::Button& next = look::MakeButton(card.transform(), "NEXT", {600, 150}, look::kPrimary, {}, "Next");
    ui::Place(next, {0.5f, 0}, {0, 100});
    panel.btnNext = &next;
    return panel;
}

// A row of the settings popup: an icon, its name and an on/off switch.
ui::Button& SettingsRow(ui::Image& card, const std::string& name, float y, const IconBuilder& icon) {
    ui::Image& row = ui::MakeImage(card.transform(), look::kPanelInset, {kCardWidth - 120, 150}, name);
    row.SetCornerRadius(32);
    row.raycastTarget = false;
    ui::Place(row, {0.5f, 1}, {0, y});
    ui::Image& badge = ui::MakeCircle(row.transform(), look::kSecondary, 100, "Badge");
    badge.raycastTarget = false;
    ui::Place(badge, {0, 0.5f}, {26, 0});
    icon(badge.transform(), 70);
    Label(row.transform(), name, {360, 90}, look::kCounterSize, look::kTextDark, {0, 0.5f}, {150, 0})
        .alignment = ui::TextAnchor::MiddleLeft;
    ui::Button& toggle = look::MakeButton(row.transform(), "ON", {200, 100}, look::kPrimary, {}, "Switch");
    ui::Place(toggle, {1, 0.5f}, {-26, 0});
    return toggle;
}

SettingsPanel& BuildSettingsPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "SettingsPanel", {kCardWidth, 680}, "SETTINGS");
    auto& panel = popup.root->AddComponent<SettingsPanel>();
    panel.popup = popup;
    panel.btnClose = &CloseButton(*popup.card, {});
    panel.btnSound = &SettingsRow(*popup.card, "Sound", -200, [](engine::Transform& at, float s) {
        icons::Speaker(at, s, look::kTextLight);
    });
    panel.btnHaptic = &SettingsRow(*popup.card, "Vibration", -380, [](engine::Transform& at, float s) {
        icons::Vibration(at, s, look::kTextLight);
    });
    return panel;
}

Shop& BuildShop(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "Shop", {kCardWidth, 640}, "SHOP");
    auto& shop = popup.root->AddComponent<Shop>();
    shop.popup = popup;
    ui::RectTransform& coin = icons::Coin(popup.card->transform(), 220);
    ui::Place(coin, {0.5f, 0.5f}, {0, -60});
    CloseButton(*popup.card, [&shop] { shop.Hide(); });
    popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>().onClick.Add([&shop] { shop.Hide(); });
    return shop;
}

}  // namespace

engine::Template GamePanelTemplate() {
    return engine::Template("GamePanel",
                            [](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                                return BuildGamePanel(engine, parent);
                            });
}

UiManager& BuildLevelInterface(engine::Engine& engine) {
    ui::Canvas& hud = look::MakeSceneCanvas(engine, "HudCanvas", look::kHudOrder);
    auto& manager = hud.gameObject().AddComponent<UiManager>();
    ui::RectTransform& gamePanelRoot = ui::MakeStretched(hud.transform(), "GamePanelRoot");
    manager.gamePanelRoot = &gamePanelRoot;
    manager.gamePanelTemplate = GamePanelTemplate();
    ui::Button* addCoins = nullptr;
    manager.coinsCounter = &MakeCoinsCounter(hud.transform(), addCoins);
    manager.btnAddCoins = addCoins;
    manager.boosterPanel =
        &ui::MakeRect(hud.transform(), "BoosterPanel", {10, 10}).gameObject().AddComponent<BoosterPanel>();
    manager.livesWidget = &MakeLivesWidget(hud.transform());

    ui::Canvas& popups = look::MakeSceneCanvas(engine, "PopupCanvas", look::kPopupOrder);
    manager.winPanelNormalMode = &BuildWinPanel(popups.transform());
    manager.winPanelChallengeMode = &BuildChallengeWinPanel(popups.transform());
    manager.failPanel = &BuildFailPanel(popups.transform());
    manager.settingsPanel = &BuildSettingsPanel(popups.transform());
    manager.shop = &BuildShop(popups.transform());
    manager.noAdsPanel = &popups.gameObject().AddComponent<NoAdsOfferPanel>();
    manager.rewardPanel = &MakeContentRewardPanel(engine);
    manager.outOfLivesPopup = &MakeOutOfLivesPopup(popups.transform());

    manager.messageBoxPanel = &MakeMessageBoxPanel(engine);
    manager.fadeManager = &MakeFadeManager(engine);
    return manager;
}

SettingsPanel& MakeSettingsPanel(engine::Transform& popupCanvas) {
    return BuildSettingsPanel(popupCanvas);
}

Shop& MakeShop(engine::Transform& popupCanvas) {
    return BuildShop(popupCanvas);
}

ui::Button& MakePopupCloseButton(ui::Image& card, std::function<void()> onClick) {
    return CloseButton(card, std::move(onClick));
}

}  // namespace game
