/*
 * Builds the level scene's interface in code and stores each finished part in the handles that its
 * behaviour works with. BuildLevelInterface is the main entry: it makes one canvas for the display
 * and one for the popups, fills both and returns the UiManager that holds the results. The
 * in-level panel is the exception, handed over as a template that is built later. Siblings made
 * later are drawn over earlier ones, so the order of the calls is part of the layout. Texts such
 * as "x3" or "0/10" are mostly starting values for labels that a widget keeps a handle to.
 */
#include "game/level_ui/level_interface.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/render/particles.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/board/colors_manager.h"
#include "game/events/event_info_panels.h"
#include "game/events/lobby_event_views.h"
#include "game/events/tokens_winscreen_widget.h"
#include "game/flow/fade_manager.h"
#include "game/level_ui/ad_break_panel.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/boosters_popup.h"
#include "game/level_ui/combo_widget.h"
#include "game/level_ui/debug_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/fail_panel_lose_block.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hammer_booster_ui_controller.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/level_panels.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/logic_tile_tutor.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/scene_widgets.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/shuffle_booster_ui_controller.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/tutor_arm.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/universal_tutor.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/level_ui/win_panel_roulette.h"
#include "game/level_ui/winstreak_trail_particles.h"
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
#include "game/meta/shop_view.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/online_panels.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector2;

namespace {

using IconBuilder = std::function<void(engine::Transform&, float)>;

// Popup blocks take their widths from this one, so a change carries through: the fail panel's
// blocks are 920 - 80 = 840 wide.
constexpr float kCardWidth = 920;
constexpr float kRoundButton = 120;
constexpr Vector2 kWideButton{640, 140};

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                engine::Color color, Vector2 anchor, Vector2 at, bool bold = true) {
    // The label is returned by reference so that a caller can keep it or go on to set a field such
    // as wrap.
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// A popup close button on the card's top right corner, with the back key behind it.
ui::Button& CloseButton(ui::Image& card, std::function<void()> onClick) {
    // Some panels pass an empty onClick and keep the returned button in a field of their own
    // instead, as the boosters popup and the fail panel do.
    ui::Button& close = look::MakeRoundButton(
        card.transform(), 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); },
        std::move(onClick), "Close");
    // A positive offset from the top right corner pushes the button outwards, so it overhangs the
    // card.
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
    // The row for the counters is slightly smaller than the plate, 880 by 180 in 900 by 190, and
    // is filled by the widget through contentRoot.
    ui::HorizontalLayoutGroup& row = ui::MakeRow(root, {880, 180}, 18, "Content");
    ui::Image& banner = ui::MakeImage(root, look::kPlate, {900, 190}, "ClearTheField");
    banner.SetCornerRadius(44);
    banner.raycastTarget = false;
    look::MakeLabel(banner.transform(), "CLEAR THE FIELD", {860, 120}, look::kCounterSize, look::kTextLight);
    // The banner has the plate's size and is made last, so it covers both the plate and the row
    // once it is switched on.
    banner.gameObject().SetActive(false);
    widget.back = &back;
    widget.contentRoot = ui::RectOf(row);
    widget.clearTheFieldGroup = &banner.gameObject();
    return widget;
}

// A badge plate: a round plate in a dark rim, at the top of its widget; answers the plate.
ui::Image& BadgePlate(ui::RectTransform& parent, float size, engine::Color color, const std::string& name) {
    // The rim is 12 wider than the plate, which leaves a border of 6 all round: a plate of 120
    // sits in a rim of 132.
    ui::Image& rim = ui::MakeCircle(parent, ui::Rgb(0x111427, 0.6f), size + 12, name + "Rim");
    rim.raycastTarget = false;
    ui::Place(rim, {0.5f, 1}, {0, 0});
    // The plate is a child of the rim. BuildSkillWidget depends on this when it takes the plate's
    // parent to switch the whole badge.
    ui::Image& plate = ui::MakeCircle(rim.transform(), color, size, name);
    plate.raycastTarget = false;
    return plate;
}

// The streak badge: one rocket icon per streak level, a progress bar and n/3.
WinstreakWidget& BuildWinstreakWidget(ui::RectTransform& root) {
    ui::RectTransform& holder = ui::MakeRect(root, "WinstreakWidget", {150, 190});
    holder.SetAnchors({0, 1}, {0, 1});
    // The 75 is half the holder's width of 150, so its left edge lies on the side margin. The
    // skill badge mirrors this on the right at the same height.
    holder.SetAnchoredPosition({look::kSideMargin + 75, -495});
    auto& widget = holder.gameObject().AddComponent<WinstreakWidget>();
    ui::Image& plate = BadgePlate(holder, 120, look::kPlate, "Plate");
    // A faint rocket marks the badge before the streak has a level; a level's ring covers it.
    ui::RectTransform& unlit = icons::Rocket(plate.transform(), 70);
    // The icon is a holder with its own parts and not a single image, so a group's alpha is what
    // fades it as a whole.
    unlit.gameObject().AddComponent<ui::CanvasGroup>().alpha = 0.3f;
    const engine::Color tints[3] = {ui::Rgb(0x3FB6F2), ui::Rgb(0xB36BF2), look::kGold};
    // Index i belongs to streak level i + 1: slot 0 holds "Level1". The rings lie on top of each
    // other and all start hidden, leaving the choice to the widget.
    for (int i = 0; i < 3; ++i) {
        ui::Image& ring = ui::MakeCircle(plate.transform(), tints[i], 108, "Level" + std::to_string(i + 1));
        ring.raycastTarget = false;
        icons::Rocket(ring.transform(), 78);
        ring.gameObject().SetActive(false);
        widget.WinstreakIcons[static_cast<std::size_t>(i)] = &ring.gameObject();
    }
    ui::Image& track = ui::MakeImage(holder, ui::Rgb(0x111427), {140, 44}, "ProgressBar");
    track.SetCornerRadius(22);
    track.raycastTarget = false;
    ui::Place(track, {0.5f, 0}, {0, 0});
    // The fill is 8 smaller than its track in both directions, which shows as a dark edge of 4. It
    // grows sideways through its fill amount, not by being resized.
    ui::Image& fill = ui::MakeImage(track.transform(), look::kGold, {132, 36}, "Fill");
    fill.SetCornerRadius(18);
    fill.raycastTarget = false;
    fill.fillMethod = engine::FillMethod::Horizontal;
    ui::Text& status =
        look::MakeLabel(track.transform(), "0/3", {140, 44}, look::kSmallSize, look::kTextLight);
    // The widget gets the track and not just the fill, so moving or hiding it takes the fill and
    // the text along.
    widget.ProgressBar = ui::RectOf(track);
    widget.ProgressBarFill = &fill;
    widget.StatusText = &status;
    // A child of the root and not of the badge: the mark stays where it is when the badge itself
    // moves. It sits 120 above the middle.
    ui::RectTransform& centre = ui::MakeRect(root, "ScreenCenter", {10, 10});
    ui::Place(centre, {0.5f, 0.5f}, {0, 120});
    widget.ScreenCenterRoot = &centre;
    return widget;
}

// The sparks behind the flying streak badge: small warm dots in a soft gold glow, gone in half
// a second. Off until the badge flies.
WinstreakTrailParticles& BuildWinstreakTrail(engine::Engine& engine) {
    engine::GameObject& holder = engine.CreateGameObject("WinstreakTrailParticles");
    // Switched off before the component and the emitters are added, so that nothing shows while
    // the trail is being put together.
    holder.SetActive(false);
    auto& trail = holder.AddComponent<WinstreakTrailParticles>();
    // Both emitters differ in name, size, colour and lifetime alone; the rest of their setup is
    // shared here. The pointer it returns goes straight into the trail's handles.
    const auto emitter = [&](const char* name, float size, engine::Color from, float lifetime) {
        engine::GameObject& object = engine.CreateGameObject(name, &holder.transform());
        auto& e = object.AddComponent<engine::ParticleEmitter>();
        e.playOnAwake = false;
        // In world space, particles that are already out stay where they were emitted. In the
        // holder's own space they would travel with the badge and leave no trail.
        e.simulationSpace = engine::ParticleEmitter::Space::World;
        e.startLifetime = lifetime;
        e.lifetimeVariation = 0.3f;
        e.startSpeed = 0.35f;
        e.speedVariation = 0.8f;
        e.startSize = size;
        e.sizeVariation = 0.4f;
        e.endSizeFactor = 0.2f;
        e.startColor = from;
        // The end colour is the start colour at alpha 0, so a particle fades out in its own tint
        // instead of vanishing at once.
        e.endColor = from.WithAlpha(0);
        e.shapeRadius = 0.12f;
        e.maxParticles = 240;
        return &e;
    };
    // The glow is large, faint and short: size 0.55 at alpha 0.28 for 0.4 seconds. The sparks
    // below are small and bright, size 0.16 at alpha 0.95 for 0.55 seconds.
    trail.glow = emitter("Glow", 0.55f, look::kGold.WithAlpha(0.28f), 0.4f);
    trail.sparks = emitter("Sparks", 0.16f, engine::Color{1, 0.96f, 0.78f, 0.95f}, 0.55f);
    return trail;
}

// The skill badge: the skill's icon over its cooldown bar.
SkillDisplayWidget& BuildSkillWidget(ui::RectTransform& root) {
    ui::RectTransform& holder = ui::MakeRect(root, "SkillDisplayWidget", {150, 190});
    holder.SetAnchors({1, 1}, {1, 1});
    holder.SetAnchoredPosition({-look::kSideMargin - 75, -495});
    auto& widget = holder.gameObject().AddComponent<SkillDisplayWidget>();
    // Active but invisible, since its colour starts at alpha 0. It is made before the plate and so
    // lies behind the badge.
    ui::Image& glow = ui::MakeCircle(holder, look::kGold.WithAlpha(0), 170, "Glow");
    glow.raycastTarget = false;
    ui::Place(glow, {0.5f, 1}, {0, 10});
    ui::Image& plate = BadgePlate(holder, 120, ui::Rgb(0x7E43B8), "BgGameplay");
    // Two backgrounds of the same size lie over the plate, the one for the highest level on top,
    // and the icon's holder comes after both so that neither covers it.
    ui::Image& nonMax = ui::MakeCircle(plate.transform(), ui::Rgb(0x7E43B8), 120, "BgNonMax");
    nonMax.raycastTarget = false;
    ui::Image& max = ui::MakeCircle(plate.transform(), ui::Rgb(0xC79A1E), 120, "BgMax");
    max.raycastTarget = false;
    ui::RectTransform& icon = ui::MakeRect(plate.transform(), "SkillIcon", {80, 80});
    ui::Image& track = ui::MakeImage(holder, ui::Rgb(0x111427), {140, 44}, "Cooldown");
    track.SetCornerRadius(22);
    track.raycastTarget = false;
    ui::Place(track, {0.5f, 0}, {0, 0});
    ui::Image& bar = ui::MakeImage(track.transform(), ui::Rgb(0xB36BF2), {132, 36}, "CooldownBar");
    bar.SetCornerRadius(18);
    bar.raycastTarget = false;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    ui::Text& progress =
        look::MakeLabel(track.transform(), "0/10", {140, 44}, look::kSmallSize, look::kTextLight);
    // Shares the bottom place with the cooldown track and is made after it, so where both are on,
    // the badge is in front.
    ui::Image& badge = ui::MakeImage(holder, SkillDisplayWidget::LevelBadgeColor, {130, 50}, "LevelBadge");
    badge.SetCornerRadius(25);
    badge.raycastTarget = false;
    ui::Place(badge, {0.5f, 0}, {0, 0});
    ui::Text& level =
        look::MakeLabel(badge.transform(), "lvl1", {130, 50}, look::kSmallSize, look::kTextLight);
    // Much wider than the badge, 420 against 150, and set 90 below its lower edge. It stays hidden
    // with an empty text until the widget uses it.
    ui::RectTransform& upgrade = ui::MakeRect(holder, "UpgradeBlock", {420, 80});
    ui::Place(upgrade, {0.5f, 0}, {0, -90});
    ui::Image& upgradePlate = ui::MakeImage(upgrade, look::kPanelInset, {420, 80}, "Plate");
    upgradePlate.SetCornerRadius(40);
    upgradePlate.raycastTarget = false;
    ui::Text& upgradeText = look::MakeLabel(upgrade, "", {400, 70}, look::kSmallSize, look::kTextDark);
    upgrade.gameObject().SetActive(false);
    widget.Glow = &glow;
    // The plate's parent is the rim from BadgePlate. Switching the rim takes the plate, both
    // backgrounds and the icon with it, where switching the plate alone would leave a dark disc
    // behind.
    widget.BgGameplay = &plate.transform().parent()->gameObject();
    widget.BgNonMax = &nonMax.gameObject();
    widget.BgMax = &max.gameObject();
    widget.SkillIcon = &icon;
    widget.CooldownBar = &bar;
    widget.ProgressText = &progress;
    widget.LevelBadge = &badge;
    widget.LevelText = &level;
    widget.UpgradeBlock = &upgrade;
    widget.UpgradeText = &upgradeText;
    // The win panels put the streak badge's holder at x = -290. Adding 580 gives 290, the same
    // distance on the right of the trophy, so these numbers have to change together.
    widget.winScreenPlace = {580, 0, 0};
    return widget;
}

// The combo's multiplier and its coins, over the top of the board.
ComboWidget& BuildComboWidget(ui::RectTransform& root) {
    ui::RectTransform& holder = ui::MakeRect(root, "ComboWidget", {420, 200});
    ui::Place(holder, {0.5f, 0.5f}, {0, 330});
    auto& widget = holder.gameObject().AddComponent<ComboWidget>();
    // Offset and content are nested and handed over separately, so one can be shifted while the
    // other is scaled or moved without the two overwriting each other.
    ui::RectTransform& offset = ui::MakeRect(holder, "Offset", {420, 200});
    ui::RectTransform& content = ui::MakeRect(offset, "Content", {420, 200});
    ui::Image& plate = ui::MakeImage(content, ui::Rgb(0x111427, 0.75f), {360, 120}, "Plate");
    plate.SetCornerRadius(60);
    plate.raycastTarget = false;
    ui::Place(plate, {0.5f, 1});
    ui::Text& value = look::MakeLabel(content, "x3", {300, 110}, 84, look::kGold);
    ui::Place(value, {0.5f, 1}, {0, -5});
    ui::RectTransform& coins = ui::MakeRect(content, "Coins", {200, 70});
    ui::Place(coins, {0.5f, 0}, {0, 10});
    ui::RectTransform& coin = icons::Coin(coins, 60);
    ui::Place(coin, {0, 0.5f}, {20, 0});
    ui::Text& amount = look::MakeLabel(coins, "1", {110, 64}, look::kCounterSize, look::kTextLight);
    ui::Place(amount, {1, 0.5f}, {-10, 0});
    // The coins and their icon are separate handles: the group can be hidden as a whole, while the
    // icon can be addressed alone.
    widget.contentOffset = &offset;
    widget.content = &content;
    widget.labelComboValue = &value;
    widget.coinsGroup = &coins;
    widget.iconCoin = &coin;
    widget.labelCoinsAmount = &amount;
    return widget;
}

// A pointing hand that bobs gently, hidden at first.
ui::RectTransform& Finger(engine::Transform& parent, const std::string& name, float size = 150) {
    // Callers place the holder and the hand inside it does the bobbing. With both on one object,
    // the running tween would overwrite whatever position the caller sets.
    ui::RectTransform& holder = ui::MakeRect(parent, name, {size, size});
    ui::RectTransform& hand = icons::Hand(holder, size);
    // Goes down by 15 percent of the size and back without end; a hand of 150 moves by 22.5. The
    // tween is set up once here and not each time the finger is shown.
    tw::DOLocalMoveY(hand, -size * 0.15f, 0.45f)
        .SetLoops(-1, tw::LoopType::Yoyo)
        .SetEase(tw::Ease::InOutSine);
    holder.gameObject().SetActive(false);
    return holder;
}

// A full-screen catcher of taps over the board, off until a booster needs it.
BackgroundClickHandler& ClickCatcher(engine::Transform& parent, const std::string& name) {
    // Fully transparent, yet it still takes taps: that is its whole purpose. Being off at first,
    // it leaves the board playable until a controller switches it on.
    ui::Image& catcher = ui::MakeBlocker(parent, engine::Color::Clear(), name);
    catcher.gameObject().SetActive(false);
    return catcher.gameObject().AddComponent<BackgroundClickHandler>();
}

// A booster's button with its badge.
BoosterButton& MakeBoosterButton(ui::RectTransform& side, bool hammer) {
    ui::Button& button = look::MakeRoundButton(
        side, 150, hammer ? look::kPlate : look::kPlate,
        [hammer](engine::Transform& at, float size) {
            if (hammer) {
                icons::Hammer(at, size * 1.2f);
            } else {
                icons::Shuffle(at, size, look::kTextLight);
            }
        },
        {}, hammer ? "Hammer" : "Shuffle");
    // The button is made with an empty click action; the component keeps it in btn and can attach
    // its own.
    auto& boosterButton = button.gameObject().AddComponent<BoosterButton>();
    ui::RectTransform& view = ui::MakeRect(button.transform(), "ActiveView", {150, 150});
    auto& active = view.gameObject().AddComponent<BoosterButtonActiveView>();
    // Badges on the button's corner: the stock, or a "+" when there is none.
    ui::Image& full = ui::MakeCircle(view, look::kDanger, 60, "AmountBadge");
    full.raycastTarget = false;
    ui::Place(full, {1, 1}, {8, 8});
    ui::Text& amount = look::MakeLabel(full.transform(), "0", {60, 56}, 38, look::kTextLight);
    ui::Image& empty = ui::MakeCircle(view, look::kPrimary, 60, "PlusBadge");
    empty.raycastTarget = false;
    // Both badges sit on the same corner, so the view has to show one and hide the other. The plus
    // lies on top because it is made second.
    ui::Place(empty, {1, 1}, {8, 8});
    icons::Plus(empty.transform(), 34, look::kTextLight);
    active.notEmptyGroup = &full.gameObject();
    active.emptyGroup = &empty.gameObject();
    active.labelAmount = &amount;
    boosterButton.btn = &button;
    boosterButton.activeView = &active;
    return boosterButton;
}

// A booster's hint card at the top of the screen: its name and what to do.
ui::Image& BoosterHud(engine::Transform& parent, const std::string& name, const std::string& titleText,
                      const std::string& hint, ui::RectTransform*& title) {
    ui::Image& card = ui::MakeImage(parent, look::kPanel, {900, 280}, name);
    card.SetCornerRadius(look::kPanelCorner);
    card.raycastTarget = false;
    ui::Place(card, {0.5f, 1}, {0, -250});
    ui::Text& label =
        look::MakeLabel(card.transform(), titleText, {800, 90}, look::kTitleSize, look::kTextDark);
    ui::Place(label, {0.5f, 1}, {0, -18});
    // The function already returns the card, so the title goes out through the reference. The
    // controllers need it by itself, as the hammer's does to bounce it.
    title = ui::RectOf(label);
    ui::Text& body =
        look::MakeLabel(card.transform(), hint, {820, 60}, look::kBodySize, look::kTextDark, false);
    ui::Place(body, {0.5f, 1}, {0, -118});
    card.gameObject().SetActive(false);
    return card;
}

// The booster bar: its two buttons at the screen's sides at the tray's height, the booster
// states' hints and catchers, and the tutorial's fade and fingers.
BoosterPanel& BuildBoosterBar(engine::Transform& hud, ui::RectTransform& props, ui::RectTransform& catchers) {
    ui::RectTransform& root = ui::MakeStretched(hud, "BoosterPanel");
    auto& panel = root.gameObject().AddComponent<BoosterPanel>();
    // The size of 10 by 10 is a placeholder that Stretch replaces on the next line.
    ui::Image& fade = ui::MakeImage(root, ui::Rgb(0x000000, 0.5f), {10, 10}, "BottomFade");
    ui::RectOf(fade)->Stretch();
    fade.raycastTarget = false;
    fade.gameObject().SetActive(false);
    // The fade has to stay the first child, so that the buttons, cards and fingers added to this
    // root are drawn over it and not dimmed.
    fade.transform().SetAsFirstSibling();

    ui::RectTransform& row = ui::MakeRect(root, "Row", {10, 10});
    // Both anchors are at 15 percent of the height and span the full width. With a size delta of 0
    // by 200 the row is as wide as its parent and 200 high; on a parent 1920 high its line is at
    // 288.
    row.SetAnchors({0, 0.15f}, {1, 0.15f});
    row.SetSizeDelta({0, 200});
    ui::RectTransform& left = ui::MakeRect(row, "Left", {200, 200});
    ui::Place(left, {0, 0.5f}, {0, 0});
    ui::RectTransform& right = ui::MakeRect(row, "Right", {200, 200});
    ui::Place(right, {1, 0.5f}, {0, 0});
    BoosterButton& hammer = MakeBoosterButton(left, true);
    // Moved 20 inwards from the middle of its side; the shuffle button gets the mirrored -20.
    ui::Place(hammer, {0.5f, 0.5f}, {20, 0});
    BoosterButton& shuffle = MakeBoosterButton(right, false);
    ui::Place(shuffle, {0.5f, 0.5f}, {-20, 0});

    // The hammer's targeting.
    auto& hammerControl = root.gameObject().AddComponent<HammerBoosterUiController>();
    // Filled in by BoosterHud through its reference parameter, so it is valid only after that
    // call.
    ui::RectTransform* hammerTitle = nullptr;
    ui::Image& hammerHud = BoosterHud(root, "HammerHud", "HAMMER", "Tap a tile to smash it", hammerTitle);
    // Kept as a separate label so that the tutorial can hide this line and leave the rest of the
    // card in place.
    ui::Text& hammerCancel = look::MakeLabel(hammerHud.transform(), "Tap outside the tiles to cancel",
                                             {820, 50}, look::kSmallSize, look::kTextMuted, false);
    ui::Place(hammerCancel, {0.5f, 0}, {0, 22});
    // The catcher goes into the layer at the bottom of the display. It covers the board, while the
    // buttons and cards above it still get their own taps.
    hammerControl.clickHandler = &ClickCatcher(catchers, "HammerCatcher");
    hammerControl.boosterHud = ui::RectOf(hammerHud);
    hammerControl.title = hammerTitle;
    hammerControl.cancelButton = &hammerCancel.gameObject();
    ui::RectTransform& hammerFinger = Finger(left, "TutorOnButton");
    ui::Place(hammerFinger, {0.5f, 0.5f}, {90, 110});
    hammerControl.tutorOnButton = &hammerFinger;
    // This finger hangs in the props layer and not at the button, because the controller moves it
    // to a cell of the board by its screen position.
    ui::RectTransform& cellFinger = Finger(props, "TutorForCell");
    // The pivot is near the top of the hand, left of its middle. Setting the position therefore
    // puts that point on the cell, and the rest of the hand hangs below it.
    cellFinger.SetPivot({0.3f, 0.95f});
    hammerControl.tutorForCell = &cellFinger;
    hammerControl.propsRoot = &props;

    // The shuffle's control: its use button sits where the tray was.
    auto& shuffleControl = root.gameObject().AddComponent<ShuffleBoosterUiController>();
    ui::RectTransform* shuffleTitle = nullptr;
    ui::Image& shuffleHud =
        BoosterHud(root, "ShuffleHud", "SHUFFLE", "Mix up every tile on the board", shuffleTitle);
    ui::Text& shuffleCancel = look::MakeLabel(shuffleHud.transform(), "Tap anywhere else to cancel",
                                              {820, 50}, look::kSmallSize, look::kTextMuted, false);
    ui::Place(shuffleCancel, {0.5f, 0}, {0, 22});
    // Made in the row first, to take its place at the tray's height; further down it changes its
    // parent.
    ui::Button& use = look::MakeButton(row, "SHUFFLE!", {460, 140}, look::kPrimary, {}, "Use");
    ui::Place(use, {0.5f, 0.5f}, {0, 0});
    ui::RectTransform& useHolder = *ui::RectOf(use);
    // A child of the use button, so it moves, shows and hides with it, also after the button has
    // changed its parent.
    ui::RectTransform& useFinger = Finger(useHolder, "TutorOnUseButton");
    ui::Place(useFinger, {0.5f, 0.5f}, {120, -90});
    ui::RectTransform& shuffleFinger = Finger(right, "TutorOnButton");
    ui::Place(shuffleFinger, {0.5f, 0.5f}, {-90, 110});
    shuffleControl.cancelClickHandler = &ClickCatcher(catchers, "ShuffleCatcher");
    // The use button comes and goes with the hint card.
    shuffleControl.boosterHud = ui::RectOf(shuffleHud);
    // The second argument keeps the button where it is on the screen while it changes parents. It
    // must come after the placement in the row, or the button would end up measured from the hint
    // card at the top.
    use.transform().SetParent(&shuffleHud.transform(), true);
    shuffleControl.btnUse = &use;
    shuffleControl.tutorOnButton = &shuffleFinger;
    shuffleControl.tutorOnUseButton = &useFinger;
    shuffleControl.cancelButton = &shuffleCancel.gameObject();
    shuffleControl.propsRoot = &props;

    panel.btnHammer = &hammer;
    panel.btnShuffle = &shuffle;
    panel.leftPanel = &left;
    panel.rightPanel = &right;
    panel.bottomFade = &fade.gameObject();
    panel.hammerBoosterController = &hammerControl;
    panel.shuffleBoosterController = &shuffleControl;
    // The row carries both side holders, so aligning this one transform moves the two buttons
    // together and keeps them level.
    panel.transformsToAlign = {&row};
    return panel;
}

// One pack of the booster popup: the booster, how many, and how to pay.
BoosterPopupItem& BuildBoosterPopupItem(ui::Image& card, float x) {
    ui::Image& plate = ui::MakeImage(card.transform(), look::kPanelInset, {380, 440}, "Pack");
    plate.SetCornerRadius(32);
    plate.raycastTarget = false;
    // The two packs are 380 wide and centred at -210 and 210. They reach from -400 to -20 and from
    // 20 to 400, leaving 40 between them and 60 to each edge of the card.
    ui::Place(plate, {0.5f, 1}, {x, -190});
    auto& item = plate.gameObject().AddComponent<BoosterPopupItem>();
    ui::RectTransform& icon = ui::MakeRect(plate.transform(), "Icon", {150, 150});
    ui::Place(icon, {0.5f, 1}, {0, -40});
    ui::Text& amount =
        look::MakeLabel(plate.transform(), "x3", {300, 70}, look::kCounterSize, look::kTextDark);
    ui::Place(amount, {0.5f, 1}, {0, -200});
    ui::RectTransform& tutorial = ui::MakeRect(plate.transform(), "Tutorial", {200, 60});
    ui::Place(tutorial, {0.5f, 1}, {0, -8});
    ui::Image& free = ui::MakeImage(tutorial, look::kGold, {200, 56}, "Free");
    free.SetCornerRadius(28);
    free.raycastTarget = false;
    look::MakeLabel(free.transform(), "FREE", {190, 50}, look::kSmallSize, look::kTextDark);
    tutorial.gameObject().SetActive(false);
    // Made without a caption, since the coin and the price are put into its content below. The
    // rewarded button takes the same place, so the item has to show one of the two.
    ui::Button& buy = look::MakeButton(plate.transform(), "", {320, 120}, look::kPrimary, {}, "Buy");
    ui::Place(buy, {0.5f, 0}, {0, 30});
    // The path has to match the nodes that look::MakeButton creates, because the result is used
    // directly. Renaming a node there means changing every lookup of this kind here.
    engine::Transform& content = *buy.transform().Find("Plate/Content");
    ui::RectTransform& coin = icons::Coin(content, 64);
    ui::Place(coin, {0, 0.5f}, {30, 0});
    ui::Text& price =
        look::MakeLabel(content, "600", {190, 100}, look::kButtonTextSize * 0.85f, look::kTextLight);
    ui::Place(price, {1, 0.5f}, {-24, 0});
    ui::Button& rewarded =
        look::MakeButton(plate.transform(), "", {320, 120}, look::kSecondary, {}, "Rewarded");
    ui::Place(rewarded, {0.5f, 0}, {0, 30});
    engine::Transform& adContent = *rewarded.transform().Find("Plate/Content");
    look::MakeLabel(adContent, "FREE", {170, 100}, look::kButtonTextSize * 0.85f, look::kTextLight);
    ui::Image& adBadge = ui::MakeImage(adContent, look::kTextLight, {80, 56}, "AdIcon");
    adBadge.SetCornerRadius(12);
    adBadge.raycastTarget = false;
    ui::Place(adBadge, {0, 0.5f}, {24, 0});
    look::MakeLabel(adBadge.transform(), "AD", {76, 50}, look::kSmallSize, look::kSecondary);
    // The item is given this handler and not the plain button, so a tap on the rewarded offer goes
    // through the handler's own logic.
    auto& handler = rewarded.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &rewarded;
    item.icon = &icon;
    item.labelAmount = &amount;
    item.labelPrice = &price;
    item.groupTutorial = &tutorial.gameObject();
    item.btnBuy = &buy;
    item.btnGetRewarded = &handler;
    return item;
}

BoostersPopup& BuildBoostersPopup(engine::Transform& canvas) {
    // The title is a first value; the same popup serves either booster, which is why the label is
    // also kept in its own field below.
    look::Popup popup = look::MakePopup(canvas, "BoostersPopup", {kCardWidth, 1080}, "HAMMER");
    auto& boosters = popup.root->AddComponent<BoostersPopup>();
    boosters.popup = popup;
    boosters.title = popup.title;
    boosters.btnExit = &CloseButton(*popup.card, {});
    // Sits on the dimmer behind the card, so the popup can react to a tap beside the card as well
    // as to the close button.
    boosters.backgroundClickHandler = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
    boosters.boosterPopupItem1 = &BuildBoosterPopupItem(*popup.card, -210);
    boosters.boosterPopupItem2 = &BuildBoosterPopupItem(*popup.card, 210);
    // A child of the card made after both packs, so the hand is drawn over them. At x = 300 it
    // lies over the second pack, which spans 20 to 400.
    ui::RectTransform& finger = Finger(popup.card->transform(), "TutorFinger");
    ui::Place(finger, {0.5f, 1}, {300, -560});
    boosters.tutorFinger = &finger.gameObject();
    PromotionOfferSelectorBlock& offers =
        BuildPromotionOfferSelectorBlock(popup.card->transform(), kCardWidth - 100);
    ui::Place(offers, {0.5f, 0}, {0, 40});
    boosters.offerBlock = &offers;
    return boosters;
}

AdBreakPanel& BuildAdBreakPanel(engine::Transform& canvas) {
    ui::RectTransform& root = ui::MakeStretched(canvas, "AdBreakPanel");
    auto& panel = root.gameObject().AddComponent<AdBreakPanel>();
    // Starts fully transparent and is kept by the panel to be faded in. As a blocker it holds back
    // taps from what lies behind it even while it cannot be seen.
    ui::Image& fade = ui::MakeBlocker(root, ui::Rgb(0x000000, 0), "BackgroundFade");
    ui::Image& card = ui::MakeImage(root, look::kPanel, {700, 260}, "Content");
    card.SetCornerRadius(look::kPanelCorner);
    card.raycastTarget = false;
    look::MakeLabel(card.transform(), "AD BREAK", {640, 110}, look::kTitleSize, look::kTextDark);
    ui::Text& body = look::MakeLabel(card.transform(), "A short ad, then play on", {640, 60}, look::kBodySize,
                                     look::kTextMuted, false);
    ui::Place(body, {0.5f, 0}, {0, 30});
    panel.backgroundFade = &fade;
    panel.content = ui::RectOf(card);
    return panel;
}

// A tutorial's hand over the board.
TutorArm& BuildTutorArm(ui::RectTransform& props, const std::string& name) {
    ui::RectTransform& holder = ui::MakeRect(props, name, {170, 170});
    // The same pivot as the hammer's cell finger, so placing the arm puts the upper part of the
    // hand on the target.
    holder.SetPivot({0.3f, 0.95f});
    ui::RectTransform& idle = icons::Hand(holder, 170);
    // Pressing: the hand tips forward and a ring shows under the fingertip.
    ui::RectTransform& click = ui::MakeRect(holder, "Click", {170, 170});
    // Made before the pressed hand, so the ring shows beneath it.
    ui::Image& ring = ui::MakeCircle(click, look::kTextLight.WithAlpha(0.7f), 70, "Press");
    ring.shape = engine::ShapeKind::Ring;
    ring.thickness = 8;
    ring.raycastTarget = false;
    ui::Place(ring, {0.5f, 0.5f}, {-10, 70});
    ui::RectTransform& pressed = icons::Hand(click, 170);
    pressed.SetLocalEulerAngles({0, 0, -12});
    // Only the pressed pose is hidden inside the holder. Once the holder is switched on, the arm
    // therefore appears in its idle pose.
    click.gameObject().SetActive(false);
    auto& arm = holder.gameObject().AddComponent<TutorArm>();
    arm.handIdle = &idle.gameObject();
    arm.handClick = &click.gameObject();
    holder.gameObject().SetActive(false);
    return arm;
}

// The roulette of the win panel: five cells of multipliers under a swinging needle, with its claim
// and skip buttons.
WinPanelRoulette& BuildRoulette(ui::RectTransform& reward, ui::Image& pill) {
    ui::RectTransform& root = ui::MakeRect(reward, "Roulette", {kCardWidth, 480});
    ui::Place(root, {0.5f, 0}, {0, 0});
    auto& wheel = root.gameObject().AddComponent<WinPanelRoulette>();
    ui::RectTransform& strip = ui::MakeRect(root, "Strip", {800, 110});
    ui::Place(strip, {0.5f, 1}, {0, -60});
    const engine::Color colors[5] = {look::kSecondary, ui::Rgb(0xB36BF2), look::kGold, ui::Rgb(0xB36BF2),
                                     look::kSecondary};
    for (int i = 0; i < 5; ++i) {
        ui::Image& cell = ui::MakeImage(strip, colors[i], {152, 100}, "Cell" + std::to_string(i));
        cell.SetCornerRadius(24);
        cell.raycastTarget = false;
        // Cells 152 wide at steps of 162 leave gaps of 10 and fill the strip exactly: 4 * 162 +
        // 152 = 800.
        ui::Place(cell, {0, 0.5f}, {static_cast<float>(i) * 162, 0});
        ui::Text& text = look::MakeLabel(cell.transform(), "x2", {150, 90}, look::kCounterSize,
                                         i == 2 ? look::kTextDark : look::kTextLight);
        // Slots run from left to right, so index 2 is the middle cell, the golden one with dark
        // text. The "x2" stays until the wheel writes its multipliers.
        wheel.CellTexts[static_cast<std::size_t>(i)] = &text;
    }
    // The pointer turns about a pivot far below the strip, so that its tip runs along the cells and
    // the sectors' angles meet the cells' edges: 6 degrees reach the middle cell's edge.
    constexpr float kRadius = 775;
    ui::RectTransform& pivot = ui::MakeRect(root, "Pointer", {20, 20});
    // The top of the strip is 60 below the root's top, and the pivot lies one radius further down,
    // at 835. Turning the pivot swings its children along an arc that touches the strip's top
    // edge.
    ui::Place(pivot, {0.5f, 1}, {0, -60 - kRadius});
    ui::Image& stem = ui::MakeImage(pivot, look::kTextDark, {10, 60}, "Stem");
    stem.SetCornerRadius(5);
    stem.raycastTarget = false;
    // Measured from the pivot, the needle points up: -835 + 775 + 35 puts the stem's middle 25
    // below the root's top, and the tip's middle is at 40, just above the strip.
    ui::Place(stem, {0.5f, 0.5f}, {0, kRadius + 35});
    ui::Image& tip = ui::MakeImage(pivot, look::kDanger, {40, 40}, "Tip");
    tip.SetCornerRadius(6);
    tip.raycastTarget = false;
    // Turned by 45 degrees, the square becomes a diamond with a corner pointing down at the cells.
    tip.transform().SetLocalEulerAngles({0, 0, 45});
    ui::Place(tip, {0.5f, 0.5f}, {0, kRadius + 20});
    wheel.Pointer = &pivot;
    // Half a step of the cells is 81, and 775 * sin(6) is about 81, so the middle sector runs from
    // -6 to 6 degrees. The next ones reach 18, and the outer ones end where the needle turns back
    // at 29, about 376 from the middle and still inside the strip's half width of 400. A change to
    // the radius or to the cell step needs new angles.
    wheel.TopCellAngle = 12;
    wheel.MidCellAngle = 12;
    wheel.MaxAngle = 29;

    ui::Button& claim = look::MakeButton(root, "", {640, 150}, look::kPrimary, {}, "Claim");
    ui::Place(claim, {0.5f, 0}, {0, 120});
    engine::Transform& content = *claim.transform().Find("Plate/Content");
    ui::Image& adBadge = ui::MakeImage(content, look::kTextLight, {90, 60}, "AdIcon");
    adBadge.SetCornerRadius(12);
    adBadge.raycastTarget = false;
    ui::Place(adBadge, {0, 0.5f}, {36, 0});
    look::MakeLabel(adBadge.transform(), "AD", {86, 54}, look::kSmallSize, look::kPrimary);
    ui::Text& claimLabel =
        look::MakeLabel(content, "CLAIM", {260, 110}, look::kButtonTextSize, look::kTextLight);
    ui::Place(claimLabel, {0.5f, 0.5f}, {-10, 0});
    ui::Text& multiplier = look::MakeLabel(content, "X4", {150, 110}, look::kButtonTextSize, look::kGold);
    ui::Place(multiplier, {1, 0.5f}, {-30, 0});
    // As with the rewarded button of a booster pack, the wheel holds this handler in place of the
    // button.
    auto& handler = claim.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &claim;
    wheel.ClaimRouletteButton = &handler;
    wheel.CurrentMultiplierText = &multiplier;
    ui::Button& skip = look::MakeButton(root, "no, thanks", {360, 90}, look::kTextMuted, {}, "Skip");
    ui::Place(skip, {0.5f, 0}, {0, 15});
    wheel.SkipButton = &skip;
    // The pill belongs to the win panel's reward group and is made before this call; the wheel
    // just keeps a handle to it.
    wheel.RewardBlock = ui::RectOf(pill);
    return wheel;
}

engine::GameObject& BuildGamePanel(engine::Engine& engine, engine::Transform* parent) {
    ui::RectTransform& root =
        *ui::RectOf(engine.CreateGameObject<ui::RectTransform>("GamePanel", parent).transform());
    // Fills whatever parent the template is given, so the offsets below count from that parent's
    // edges.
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
    // Exactly where the restart button is, 28 to the right of the settings button. The panel has
    // to show one of them and hide the other.
    ui::Place(home, {0, 1}, {look::kSideMargin + kRoundButton + 28, -72});

    ui::Text& level = Label(root, "LEVEL 1", {340, 90}, 56, look::kTextLight, {0.5f, 1}, {-44, -86});

    // The strip gets a root of its own, which marks its place at the top while the strip inside it
    // can be moved.
    ui::RectTransform& targetsRoot = ui::MakeRect(root, "TargetsTopRoot", {900, 190});
    ui::Place(targetsRoot, {0.5f, 1}, {0, -288});
    LevelTargetsWidget& targets = MakeTargetsStrip(targetsRoot, "LevelTargetsWidget");

    WinstreakWidget& streak = BuildWinstreakWidget(root);
    SkillDisplayWidget& skill = BuildSkillWidget(root);
    ComboWidget& combo = BuildComboWidget(root);
    HintController& hint = BuildHint(root);
    ui::Place(hint, {0.5f, 0}, {0, 622});  // moved into the gap between the board and the tray when shown

    // The buttons were made with empty click actions and the widgets without knowledge of each
    // other. These handles are how the panel reaches them, so a new part needs a field here as
    // well.
    panel.btnSettings = &settings;
    panel.btnReset = &reset;
    panel.btnHome = &home;
    panel.labelLevel = &level;
    panel.targetsWidgetTopRoot = &targetsRoot;
    panel.levelTargetsWidget = &targets;
    panel.winstreakWidget = &streak;
    panel.skillDisplayWidget = &skill;
    panel.comboWidget = &combo;
    panel.hintController = &hint;
    return root.gameObject();
}

// A wide button whose label sits left of a coin and a price.
ui::Button& PriceButton(engine::Transform& parent, const std::string& text, std::function<void()> onClick,
                        ui::Text*& price) {
    // An empty caption leaves the button's content free for the label, the coin and the price
    // added below.
    ui::Button& button =
        look::MakeButton(parent, "", kWideButton, look::kPrimary, std::move(onClick), "ContinueSoft");
    engine::Transform& content = *button.transform().Find("Plate/Content");
    Label(content, text, {320, 100}, look::kButtonTextSize, look::kTextLight, {0, 0.5f}, {44, 0});
    ui::RectTransform& coin = icons::Coin(content, 84);
    // The price is 170 wide and ends 20 before the right edge, so it begins at 190, right where
    // the coin ends.
    ui::Place(coin, {1, 0.5f}, {-190, 0});
    price = &Label(content, "900", {170, 100}, look::kButtonTextSize, look::kTextLight, {1, 0.5f}, {-20, 0});
    // Left aligned so that the amount starts next to the coin whatever its number of digits;
    // centred, a short price would drift away from it.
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
    // The builder draws into a holder of its own, so any icon can be used without knowing where it
    // sits in the tile.
    icon(holder, 96);
    // With a null pointer the line has an icon and no label. Otherwise the label's address is
    // handed back, empty until someone sets its text.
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
    // Each pointer is set by the LoseLine call that receives its address, so the handles can be
    // assigned only after all the lines exist. The order of those calls is also the order in the
    // row.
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
    // The loss of a life is the same every time, so its text is set once here and the block gets
    // no handle to it. The other amounts are left to the block.
    life->SetText(look::Bold("-1"));
    block.RaceBlock = &LoseLine(
        row.transform(), [](engine::Transform& at, float s) { icons::Trophy(at, s); }, &race);
    block.WinstreakAmountText = streak;
    block.LavaEventAmountText = lava;
    block.CollectibleEventAmountText = collect;
    block.SkillLevelText = skill;
    block.RaceProgressText = race;
    block.NormalBlock = &normal.gameObject();
    // The same size as the normal block and in the same place. The two are alternatives, and the
    // block is given both to choose between.
    ui::RectTransform& challenge = ui::MakeRect(root, "Challenge", {kCardWidth - 80, 360});
    ui::Text& plain =
        Label(challenge, "Give up, and this challenge level starts over.", {kCardWidth - 120, 200},
              look::kBodySize, look::kTextDark, {0.5f, 0.5f}, {0, 0}, false);
    // The sentence is too long for one line at the width of 920 - 120 = 800, so it has to be
    // allowed to break.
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
    // Under the pack's name, its icons and counts inside the plate.
    ui::RectTransform& reward = ui::MakeRect(plate.transform(), "RewardDisplay", {440, 200});
    ui::Place(reward, {0, 0.5f}, {10, -38});
    // The display is laid out at its usual size and then shrunk: 440 by 200 at 0.6 takes up 264 by
    // 120, which leaves room for the pack's name above it.
    reward.SetLocalScale({0.6f, 0.6f, 1});
    offer.rewardDisplay = &reward.gameObject().AddComponent<RewardDisplay>();
    ui::Button& buy = look::MakeButton(plate.transform(), "", {300, 120}, look::kSecondary, {}, "Buy");
    ui::Place(buy, {1, 0.5f}, {-30, 0});
    ui::Text& price = look::MakeLabel(*buy.transform().Find("Plate/Content"), "", {280, 100},
                                      look::kCounterSize, look::kTextLight);
    offer.buyButton = &buy;
    offer.packPrice = &price;
    // Hidden until there is an offer to show; the reward display and the price have no content of
    // their own before that.
    plate.gameObject().SetActive(false);
    return offer;
}

FailPanel& BuildFailPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "FailPanel", {kCardWidth, 1300}, "out of space");
    // Moves the card's parent and not the card, so the card's own position inside it stays
    // untouched.
    ui::Place(*popup.card->transform().parent(), {0.5f, 0.5f}, {0, -70});
    auto& panel = popup.root->AddComponent<FailPanel>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.header = popup.title;
    panel.btnClose = &CloseButton(card, {});

    ui::RectTransform& finalTitle = ui::MakeRect(card.transform(), "FinalTitle", {kCardWidth, 150});
    // At the top of the card, where the popup's own title is. The panel keeps both, as header and
    // as this group, so that it can swap them for the last phase.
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
        // Three to a row at steps of 104, which is 92 plus a gap of 12. Part 4 is in column 1 of
        // row 1, at 104 across and 104 down; the whole picture is 300 by 196.
        ui::Place(cell, {0, 1}, {static_cast<float>(i % 3) * 104, -static_cast<float>(i / 3) * 104});
        // Parts 1 and 5, the top middle and the bottom right one, are mixed half with white to
        // look as if they were fading away.
        icons::Part(cell, 92,
                    i == 1 || i == 5 ? engine::Color::Lerp(ui::Rgb(kColors[i]), engine::Color::White(), 0.5f)
                                     : ui::Rgb(kColors[i]));
    }
    // Added after the parts, so it lies over them, partly beyond the picture's top right corner.
    ui::RectTransform& hammer = icons::Hammer(grid, 130);
    ui::Place(hammer, {1, 1}, {60, 30});
    Label(first, "No room left! Clear up to 5 cells and play on?", {kCardWidth - 160, 140}, look::kBodySize,
          look::kTextDark, {0.5f, 1}, {0, -230}, false)
        .wrap = true;
    panel.firstPhaseBlock = &first.gameObject();

    // Takes the same region of the card as the first and the final phase. This block and the final
    // one start hidden, so of the three the first phase is what the panel begins with.
    panel.loseBlock = &BuildLoseBlock(card);

    // Final phase: what was still to collect.
    ui::RectTransform& final = ui::MakeRect(card.transform(), "FinalPhase", {kCardWidth - 80, 400});
    ui::Place(final, {0.5f, 1}, {0, -260});
    Label(final, "Targets left", {kCardWidth - 80, 70}, look::kBodySize, look::kTextDark, {0.5f, 1}, {0, 0},
          false);
    ui::RectTransform& ownTargets = ui::MakeRect(final, "Targets", {900, 190});
    ui::Place(ownTargets, {0.5f, 1}, {0, -90});
    // A strip of its own for what is left to collect, separate from the one in the display, which
    // has its holder set further down.
    LevelTargetsWidget& own = MakeTargetsStrip(ownTargets, "FailTargets");
    panel.targetsWidget = &own;
    panel.finalPhaseBlock = &final.gameObject();
    final.gameObject().SetActive(false);

    panel.failOffer = &BuildFailOffer(card);
    PromotionOfferSelectorBlock& promotion =
        BuildPromotionOfferSelectorBlock(card.transform(), kCardWidth - 100);
    // Overlaps the region of the fail offer above, which starts at 290 from the card's lower edge,
    // so the two are meant as alternatives.
    ui::Place(promotion, {0.5f, 0}, {0, 260});
    panel.offerBlock = &promotion;

    ui::Text* price = nullptr;
    ui::Button& continueSoft = PriceButton(card.transform(), "Continue", {}, price);
    ui::Place(continueSoft, {0.5f, 0}, {0, 100});
    panel.btnContinueSoft = &continueSoft;
    panel.labelContinueSoftPrice = price;

    ui::Button& tryAgain =
        look::MakeButton(card.transform(), "try again", kWideButton, look::kSecondary, {}, "TryAgain");
    // The same place as the continue button. Each belongs to a different phase, and the panel has
    // to hide the one that does not apply.
    ui::Place(tryAgain, {0.5f, 0}, {0, 100});
    // The glow breathes behind the button: first under it, so drawn before it.
    ui::Image& glow =
        ui::MakeImage(tryAgain.transform(), look::kSecondary.WithAlpha(0.25f), {740, 210}, "Glow");
    glow.transform().SetAsFirstSibling();
    // The glow is 740 by 210 behind a button of 640 by 140, so it shows 50 at the sides and 35
    // above and below. A radius of half its height rounds the ends fully.
    glow.SetCornerRadius(105);
    glow.raycastTarget = false;
    // Scales the glow alone, not the button, so the caption stays still. It swells to 784 wide and
    // back for as long as the popup lives.
    tw::DOScale(glow.transform(), 1.06f, 0.7f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutSine);
    panel.tryAgainGlowAnimation = &glow.gameObject();
    panel.btnTryAgain = &tryAgain;
    // The caption is kept as a handle so that it can be changed later. Unlike the price labels it
    // was made by MakeButton itself, hence the longer path down to the label.
    panel.tryAgainButtonText =
        tryAgain.transform().Find("Plate/Content/Label")->gameObject().GetComponent<ui::Text>();

    // The popup's root and not its card, so a strip hung here is placed against the whole screen
    // and does not move with the card.
    panel.hudTargetsHolder = ui::RectOf(popup.root->transform());
    return panel;
}

WinPanelNormalMode& BuildWinPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "WinPanelNormalMode", {kCardWidth, 1500}, "LEVEL 1");
    ui::Place(*popup.card->transform().parent(), {0.5f, 0.5f},
              {0, 20});  // clear of the ad banner under it, also with the roulette
    auto& panel = popup.root->AddComponent<WinPanelNormalMode>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    // The popup's title doubles as the level's name, so "LEVEL 1" is replaced through this handle.
    panel.labelLevel = popup.title;

    ui::Image& rays = ui::MakeCircle(card.transform(), look::kGold.WithAlpha(0.22f), 270, "Glow");
    rays.raycastTarget = false;
    ui::Place(rays, {0.5f, 1}, {0, -160});
    ui::RectTransform& trophy = icons::Trophy(card.transform(), 220);
    // Concentric with the glow: 160 + 270 / 2 and 185 + 220 / 2 both give 295 below the card's
    // top. Resizing one of them means shifting it as well.
    ui::Place(trophy, {0.5f, 1}, {0, -185});
    Label(card.transform(), "LEVEL COMPLETE!", {kCardWidth - 60, 90}, 64, look::kPrimary, {0.5f, 1},
          {0, -420});

    // The strip settles on this holder's middle.
    ui::RectTransform& targets = ui::MakeRect(card.transform(), "TargetsParent", {900, 190});
    ui::Place(targets, {0.5f, 1}, {0, -660});
    targets.SetPivot({0.5f, 0.5f});
    panel.targetsParent = &targets;
    ui::RectTransform& streakParent = ui::MakeRect(card.transform(), "WinstreakParent", {400, 150});
    // Left of the trophy; the skill badge settles as far right of it.
    ui::Place(streakParent, {0.5f, 1}, {-290, -240});
    panel.winstreakParent = &streakParent;
    panel.winstreakLabel = &Label(card.transform(), "WIN STREAK UNLOCKED!", {kCardWidth, 70}, look::kBodySize,
                                  look::kGold, {0.5f, 1}, {0, -505});

    // The pill, the next button and the roulette all hang in this group, so the panel can show or
    // animate the whole reward as one.
    ui::RectTransform& reward = ui::MakeRect(card.transform(), "Reward", {kCardWidth, 640});
    ui::Place(reward, {0.5f, 0}, {0, 40});
    ui::Image& pill = ui::MakeImage(reward, look::kPanelInset, {420, 130}, "RewardPill");
    pill.SetCornerRadius(65);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 1}, {0, -10});
    ui::RectTransform& coin = icons::Coin(pill.transform(), 120);
    ui::Place(coin, {0, 0.5f}, {30, 0});
    panel.coinIcon = &coin;
    panel.labelRewardAmount =
        &Label(pill.transform(), "+50", {240, 110}, 80, ui::Rgb(0xC98A00), {1, 0.5f}, {-40, 0});
    ui::Button& next = look::MakeButton(reward, "NEXT", {600, 150}, look::kPrimary, {}, "Next");
    // Lies in the lower part of the group, where the roulette has its claim and skip buttons, so
    // the panel has to offer either this button or the roulette.
    ui::Place(next, {0.5f, 0}, {0, 60});
    panel.btnNext = &next;
    panel.rewardGroup = &reward;
    WinPanelRoulette& wheel = BuildRoulette(reward, pill);
    // The panel and the wheel share one label: the multiplied amount appears in the same pill as
    // the plain reward.
    wheel.LabelRewardAmount = panel.labelRewardAmount;
    panel.roulette = &wheel;
    // Its parent is the canvas and not the card. Being made after the win panel, it opens over it
    // and is not tied to the card's size or movement.
    ChallengeInfoPanel& challengeInfo = BuildChallengeInfoPanel(canvas);
    challengeInfo.Init();
    TokensWinscreenWidget& tokens =
        BuildTokensWinscreenWidget(card.transform(), popup.title->transform(), &challengeInfo);
    // The strip's holder has its middle at 660 and is 190 high, so it ends at 755; the tokens
    // start 10 below that.
    ui::Place(tokens, {0.5f, 1}, {0, -765});
    panel.tokensWinscreenWidget = &tokens;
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
    // Centred like the normal panel's holder, because the strip settles on the middle of either
    // one.
    targets.SetPivot({0.5f, 0.5f});
    panel.targetsParent = &targets;
    ui::RectTransform& streakParent = ui::MakeRect(card.transform(), "WinstreakParent", {400, 150});
    // Left of the trophy; the skill badge settles as far right of it.
    ui::Place(streakParent, {0.5f, 1}, {-290, -240});
    // Placed just as in the normal win panel, which lets the skill badge use the same offset of
    // 580 on both.
    panel.winstreakParent = &streakParent;
    auto& display = ui::MakeRect(card.transform(), "RewardDisplay", {kCardWidth - 100, 200})
                        .gameObject()
                        .AddComponent<RewardDisplay>();
    ui::Place(display, {0.5f, 0}, {0, 250});
    // Challenges pay out through a reward display, so this panel has neither the coin pill nor the
    // roulette.
    panel.rewardDisplay = &display;
    ui::Button& next = look::MakeButton(card.transform(), "NEXT", {600, 150}, look::kPrimary, {}, "Next");
    ui::Place(next, {0.5f, 0}, {0, 100});
    panel.btnNext = &next;
    return panel;
}

}  // namespace

engine::Template GamePanelTemplate() {
    // Nothing is built at this point; the function runs when the template is instantiated, with
    // the parent given then. It captures nothing, so the template can be kept for as long as
    // needed.
    return engine::Template("GamePanel",
                            [](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                                return BuildGamePanel(engine, parent);
                            });
}

UiManager& BuildLevelInterface(engine::Engine& engine) {
    ui::Canvas& hud = look::MakeSceneCanvas(engine, "HudCanvas", look::kHudOrder);
    auto& manager = hud.gameObject().AddComponent<UiManager>();
    // Under everything else of the display: the boosters' catchers of taps over the board.
    ui::RectTransform& catchers = ui::MakeStretched(hud.transform(), "Catchers");
    ui::RectTransform& gamePanelRoot = ui::MakeStretched(hud.transform(), "GamePanelRoot");
    manager.gamePanelRoot = &gamePanelRoot;
    // The manager gets the recipe and the root to build it under. Its game panel therefore does
    // not exist yet when this function returns.
    manager.gamePanelTemplate = GamePanelTemplate();
    ui::Button* addCoins = nullptr;
    manager.coinsCounter = &MakeCoinsCounter(hud.transform(), addCoins);
    manager.btnAddCoins = addCoins;
    // Has to exist before the booster bar, which puts the hammer's cell finger into it and gives
    // it to both booster controllers.
    ui::RectTransform& props = ui::MakeStretched(hud.transform(), "Props");
    manager.boosterPanel = &BuildBoosterBar(hud.transform(), props, catchers);
    // Made before the bar but needed above it: this brings the flying props and the tutorial hands
    // in front of the coins, the panel and the buttons. Whatever joins the canvas later, such as
    // the lives counter, lands above them.
    props.SetAsLastSibling();
    manager.propsRoot = &props;
    manager.universalTutor =
        &BuildTutorArm(props, "UniversalTutorArm").gameObject().AddComponent<UniversalTutor>();
    // The arm and the tutor share one object, since BuildTutorArm returns the component whose
    // object the tutor was just added to. The lookup therefore finds the arm.
    manager.universalTutor->tutorArm = manager.universalTutor->gameObject().GetComponent<TutorArm>();
    manager.logicTileTutor =
        &BuildTutorArm(props, "LogicTileTutorArm").gameObject().AddComponent<LogicTileTutor>();
    manager.logicTileTutor->tutorArm = manager.logicTileTutor->gameObject().GetComponent<TutorArm>();
    manager.livesWidget = &MakeLivesWidget(hud.transform());

    // Popups get a canvas with its own sorting order, apart from the display. Within it later ones
    // cover earlier ones, so the shop opens over the boosters popup and the out of lives popup
    // over the fail panel.
    ui::Canvas& popups = look::MakeSceneCanvas(engine, "PopupCanvas", look::kPopupOrder);
    manager.winPanelNormalMode = &BuildWinPanel(popups.transform());
    manager.winPanelChallengeMode = &BuildChallengeWinPanel(popups.transform());
    manager.failPanel = &BuildFailPanel(popups.transform());
    manager.settingsPanel = &BuildSettingsPanel(popups.transform());
    manager.boostersPopup = &BuildBoostersPopup(popups.transform());
    manager.shop = &BuildShop(popups.transform());
    manager.restartPanel = &BuildRestartPanel(popups.transform());
    manager.cloudSaveConflictPanel = &BuildCloudSaveConflictPanel(popups.transform());
    DebugPanel& debug = BuildDebugPanel(hud.transform());
    // Looks the colours up on each call instead of holding on to them, so the button does nothing
    // when there is no manager at that moment.
    debug.changeColorSchemeIndex = [](int amount) {
        if (ColorsManager* colors = ColorsManager::Instance()) {
            colors->ChangeColorSchemeIndex(amount);
        }
    };
    manager.debugPanel = &debug;
    manager.noAdsPanel = &BuildNoAdsOfferPanel(popups.transform());
    manager.rewardPanel = &MakeContentRewardPanel(engine);
    manager.outOfLivesPopup = &MakeOutOfLivesPopup(popups.transform());
    manager.adBreakPanel = &BuildAdBreakPanel(popups.transform());
    // Boosters shown on the reward panel fly into their buttons.
    if (BoosterButton* hammer = manager.boosterPanel->btnHammer.Get()) {
        // Needs both the booster panel and the reward panel, so it has to stay below the lines
        // that create them. The target is the button's own rect, which follows the row when that
        // is aligned.
        manager.rewardPanel->hammerBoosterTargets.emplace_back(ui::RectOf(*hammer));
    }
    if (BoosterButton* shuffle = manager.boosterPanel->btnShuffle.Get()) {
        manager.rewardPanel->shuffleBoosterTargets.emplace_back(ui::RectOf(*shuffle));
    }

    manager.messageBoxPanel = &MakeMessageBoxPanel(engine);
    manager.fadeManager = &MakeFadeManager(engine);
    // The trail takes the engine and not a canvas: its particles live in the world and not among
    // the interface's rects.
    manager.winstreakTrailParticles = &BuildWinstreakTrail(engine);
    return manager;
}

// The builders above have internal linkage or belong to other headers; these last functions offer
// some of them to outside callers. Each call makes a new object under the given parent, and none
// is entered into a UiManager.
SettingsPanel& MakeSettingsPanel(engine::Transform& popupCanvas) {
    return BuildSettingsPanel(popupCanvas);
}

Shop& MakeShop(engine::Transform& popupCanvas) {
    return BuildShop(popupCanvas);
}

// Gives popups built elsewhere the same corner button, including its link to the back key.
ui::Button& MakePopupCloseButton(ui::Image& card, std::function<void()> onClick) {
    return CloseButton(card, std::move(onClick));
}

}  // namespace game
