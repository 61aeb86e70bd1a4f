#include "game/events/lobby_event_views.h"

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/builders.h"
#include "game/events/battle_pass_panel.h"
#include "game/events/battle_pass_widget.h"
#include "game/events/challenge_event_widget.h"
#include "game/events/collectible_event_widget.h"
#include "game/events/event_specific_decor.h"
#include "game/events/event_view_parts.h"
#include "game/events/lava_event_start_panel.h"
#include "game/events/lava_event_widget.h"
#include "game/events/lobby_effects.h"
#include "game/events/lobby_level_widget.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_view_parts.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/events/wheel_of_fortune_ball.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/events/wheel_of_fortune_split_wind.h"
#include "game/events/wheel_of_fortune_widget.h"
#include "game/level_ui/challenge_event_panel.h"
#include "game/level_ui/event_info_panels.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/tokens_winscreen_widget.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_scene_parts.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/records/designer_settings.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/reward_display.h"
#include "game/shop/single_reward_display.h"
#include "game/ui/icons.h"
#include "game/ui/lobby_items_flyer.h"
#include "game/ui/look.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::ui::Rgb;
using namespace lobby_views;

TutorOverlayPanel& BuildTutorOverlayPanel(engine::Transform& parent) {
    ui::RectTransform& root = ui::MakeStretched(parent, "TutorOverlayPanel");
    auto& overlay = root.gameObject().AddComponent<TutorOverlayPanel>();
    ui::RectTransform& hand = ui::MakeRect(root, "Finger", {170, 170});
    hand.SetPivot({0.5f, 1});
    icons::Finger(hand, 170);
    overlay.finger = &hand;
    return overlay;
}

LobbyLevelWidget& BuildLobbyLevelWidget(engine::Transform& parent) {
    constexpr Vector2 kSize{460, 170};
    ui::RectTransform& root = ui::MakeRect(parent, "LobbyLevelWidget", kSize);
    auto& widget = root.gameObject().AddComponent<LobbyLevelWidget>();
    ui::Image& frame = ui::MakeImage(root, look::kDanger, {kSize.x + 16, kSize.y + 16}, "SuperHardBar");
    frame.SetCornerRadius(68);
    frame.raycastTarget = false;
    widget.superHardLevelBar = &frame.gameObject();
    ui::Image& plate = ui::MakeImage(root, look::kPlate, kSize, "Plate");
    plate.SetCornerRadius(60);
    plate.raycastTarget = false;
    widget.levelText = &Label(plate.transform(), "LEVEL 1", {420, 90}, 64, look::kGold, {0.5f, 1}, {0, -10});
    ui::Image& bar = event_views::ProgressBar(plate.transform(), {340, 34}, look::kDanger);
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {0.5f, 0}, {-20, 24});
    widget.hardLevelProgress = &bar;
    // The bar says what it counts down to.
    ui::Text& caption = Label(*bar.transform().parent(), "HARD LEVEL AHEAD", {320, 30}, 22, look::kTextLight,
                              {0.5f, 0.5f}, {0, 0});
    widget.hardLevelCaption = &caption.gameObject();

    // The mark of the next hard level at the bar's end.
    ui::RectTransform& target = ui::MakeRect(plate.transform(), "HardLevelTarget", {56, 56});
    ui::Place(target, {0.5f, 0}, {175, 13});
    target.gameObject().AddComponent<ui::CanvasGroup>();
    ui::Image& mark = Shape(target, look::kDanger, {56, 56}, {}, engine::ShapeKind::Ellipse, "Mark");
    Label(mark.transform(), "!", {50, 50}, 40, look::kTextLight, {0.5f, 0.5f}, {});
    widget.hardLevelTarget = &target;
    widget.hardLevelTargetCanvasGroup = target.gameObject().GetComponent<ui::CanvasGroup>();

    const auto badge = [&](const std::string& text, float width, Color color, const char* name) {
        ui::Image& pill = ui::MakeImage(root, color, {width, 60}, name);
        pill.SetCornerRadius(30);
        pill.raycastTarget = false;
        ui::Place(pill, {0.5f, 1}, {0, 34});
        Label(pill.transform(), text, {width - 20, 50}, 36, look::kTextLight, {0.5f, 0.5f}, {});
        return &pill.gameObject();
    };
    widget.hardLevelBadge = badge("HARD", 170, look::kDanger, "HardBadge");
    widget.superHardLevelBadge = badge("SUPER HARD", 280, Rgb(0xB83A48), "SuperHardBadge");
    widget.winstreakWidget = &BuildLobbyWinstreakWidget(root).gameObject();
    widget.skillWidget = &BuildLobbySkillWidget(root).gameObject();
    return widget;
}

namespace {

constexpr float kBadge = 130;
const Color kStreakTints[3] = {Rgb(0x3FB6F2), Rgb(0xB36BF2), look::kGold};
const Color kSkillViolet = Rgb(0x7E43B8);
const Color kSkillGold = Rgb(0xC79A1E);

ui::Button& BadgeButton(ui::RectTransform& root, ui::Image& plate) {
    ui::Button& button = root.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &plate;
    return button;
}

}  // namespace

LobbyWinstreakWidget& BuildLobbyWinstreakWidget(engine::Transform& levelWidget) {
    ui::RectTransform& root = ui::MakeRect(levelWidget, "LobbyWinstreakWidget", {kBadge, kBadge});
    ui::Place(root, {0, 0.5f}, {-kBadge / 2 - 20, 0});
    auto& widget = root.gameObject().AddComponent<LobbyWinstreakWidget>();
    ui::Image& plate = ui::MakeCircle(root, look::kPlate, kBadge, "Plate");
    widget.button = &BadgeButton(root, plate);
    for (std::size_t i = 0; i < widget.WinstreakIcons.size(); ++i) {
        ui::Image& ring =
            ui::MakeCircle(plate.transform(), kStreakTints[i], kBadge - 14, "Level" + std::to_string(i + 1));
        ring.raycastTarget = false;
        icons::Rocket(ring.transform(), 80);
        ring.gameObject().SetActive(false);
        widget.WinstreakIcons[i] = &ring.gameObject();
    }
    return widget;
}

LobbySkillWidget& BuildLobbySkillWidget(engine::Transform& levelWidget) {
    ui::RectTransform& root = ui::MakeRect(levelWidget, "LobbySkillWidget", {kBadge, kBadge});
    ui::Place(root, {1, 0.5f}, {kBadge / 2 + 20, 0});
    auto& widget = root.gameObject().AddComponent<LobbySkillWidget>();
    ui::Image& plate = ui::MakeCircle(root, look::kPlate, kBadge, "Plate");
    widget.button = &BadgeButton(root, plate);
    ui::Image& nonMax = ui::MakeCircle(plate.transform(), kSkillViolet, kBadge - 14, "BgNonMax");
    nonMax.raycastTarget = false;
    widget.BgNonMax = &nonMax.gameObject();
    ui::Image& max = ui::MakeCircle(plate.transform(), kSkillGold, kBadge - 14, "BgMax");
    max.raycastTarget = false;
    widget.BgMax = &max.gameObject();
    ui::RectTransform& icon = ui::MakeRect(plate.transform(), "SkillIcon", {76, 76});
    ui::Place(icon, {0.5f, 0.5f}, {0, 8});
    widget.SkillIcon = &icon;

    // The level under the icon; at the last skill a gold MAX block stands there instead.
    ui::Image& block = ui::MakeImage(root, kSkillViolet, {110, 44}, "LevelBlock");
    block.SetCornerRadius(22);
    block.raycastTarget = false;
    ui::Place(block, {0.5f, 0}, {0, -14});
    widget.LevelBlock = &block.gameObject();
    widget.LevelText = &Label(block.transform(), "lvl 1", {104, 40}, 30, look::kTextLight, {0.5f, 0.5f}, {});
    ui::Image& maxBlock = ui::MakeImage(root, look::kGold, {110, 44}, "MaxLevelBlock");
    maxBlock.SetCornerRadius(22);
    maxBlock.raycastTarget = false;
    ui::Place(maxBlock, {0.5f, 0}, {0, -14});
    Label(maxBlock.transform(), "MAX", {104, 40}, 30, look::kTextDark, {0.5f, 0.5f}, {});
    widget.MaxLevelBlock = &maxBlock.gameObject();

    widget.selectedSkillLevels =
        LoadDesignerSettings<SkillLevelsScriptable>(SkillLevelsScriptable::Resource).Build();
    return widget;
}

WinstreakInfoPanel& BuildWinstreakInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "WinstreakInfoPanel", {900, 820}, "WIN STREAK");
    auto& panel = popup.root->AddComponent<WinstreakInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    engine::Transform& card = popup.card->transform();
    panel.description = &Label(card,
                               "Win levels in a row to power up: every level of the streak adds rockets "
                               "at the start of the next level. Losing a level ends the streak.",
                               {780, 260}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 60}, false);
    ui::Image& bar = event_views::ProgressBar(card, {660, 44}, look::kGold);
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {0.5f, 1}, {0, -300});
    panel.progressBarFill = &bar;
    // A mark per streak level along the bar, checked at the reached one.
    for (std::size_t i = 0; i < panel.progressBarChecks.size(); ++i) {
        const float x = -330 + 660 * WinstreakInfoPanel::progressBarFills[i + 1];
        ui::Image& mark = ui::MakeCircle(card, kStreakTints[i], 110, "Level" + std::to_string(i + 1));
        mark.raycastTarget = false;
        ui::Place(mark, {0.5f, 1}, {x - (i == 2 ? 55 : 0), -266});
        icons::Rocket(mark.transform(), 70);
        ui::RectTransform& check = icons::Check(mark.transform(), 56, look::kPrimary);
        ui::Place(check, {1, 0}, {-8, 8});
        check.gameObject().SetActive(false);
        panel.progressBarChecks[i] = &check.gameObject();
    }
    return panel;
}

SkillInfoPanel& BuildSkillInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "SkillInfoPanel", {900, 820}, "SKILLS");
    auto& panel = popup.root->AddComponent<SkillInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    engine::Transform& card = popup.card->transform();
    ui::Image& disc = ui::MakeCircle(card, kSkillViolet, 200, "Icon");
    disc.raycastTarget = false;
    ui::Place(disc, {0.5f, 1}, {0, -210});
    // The current skill's picture goes in when the badge opens the popup.
    panel.SkillIcon = &ui::MakeRect(disc.transform(), "SkillIcon", {120, 120});
    panel.description = &Label(card,
                               "Your skill helps by itself every few moves in a level. Each won level "
                               "raises its level, and higher levels bring stronger skills.",
                               {780, 300}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 70}, false);
    return panel;
}

void BuildLobbyBadgesPieces(LobbySceneParts& parts) {
    WinstreakInfoPanel& streak = BuildWinstreakInfoPanel(parts.popups);
    streak.Init();
    parts.ui.Register(streak);
    SkillInfoPanel& skill = BuildSkillInfoPanel(parts.popups);
    skill.Init();
    parts.ui.Register(skill);
}

void BuildLobbyWidgetsPieces(LobbySceneParts& parts) {
    LobbyLevelWidget& level = BuildLobbyLevelWidget(parts.screen);
    parts.mainPanel.AddWidget(LobbyWidgetSlot::Level, LobbyWidgetArea::Middle, *ui::RectOf(level),
                              [&level] { level.Init(); });
    // Where the plain level plate stood, which it replaces.
    ui::Place(level, {0.5f, 0}, {0, 10});
    if (ui::Text* plain = parts.mainPanel.labelLevel.Get(); plain != nullptr && plain->transform().parent()) {
        plain->transform().parent()->gameObject().SetActive(false);
    }
    parts.ui.Register(level);

    engine::Handle<LobbyUiManager> ui(&parts.ui);
    std::vector<LobbyItemsFlyer::ElementLookup> elements{
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<LobbyLevelWidget>() : nullptr;
        },
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<BattlePassWidget>() : nullptr;
        },
        [ui]() -> ILobbyItemsFlyElement* {
            LobbyUiManager* lobby = ui.Get();
            return lobby != nullptr ? lobby->Find<CollectibleEventWidget>() : nullptr;
        },
    };
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::ItemsFlyer,
                                std::make_shared<LobbyItemsFlyer>(std::move(elements), parts.ui));

    if (ui::RectTransform* middle = parts.mainPanel.middle.Get()) {
        ui::Image& glow = ui::MakeCircle(*middle, Rgb(0xFF9A3C).WithAlpha(0.45f), 520, "LavaGlow");
        glow.raycastTarget = false;
        ui::Place(glow, {0.5f, 0.5f}, {0, 10});
        glow.transform().SetSiblingIndex(1);
        glow.gameObject().AddComponent<EventSpecificDecor>().enabledType =
            DecorEnabledType::EnabledWhenLavaEvent;
    }
}

void BuildTutorOverlayLobbyPieces(LobbySceneParts& parts) {
    TutorOverlayPanel& overlay = BuildTutorOverlayPanel(parts.screen);
    engine::Handle<LobbyUiManager> ui(&parts.ui);
    using Feature = TutorOverlayPanel::Feature;
    // The pieces are looked up when the queue asks, so the order of the features' builders does
    // not matter.
    const auto widget = [ui]<class T>(std::type_identity<T>) {
        return [ui]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const T* found = lobby != nullptr ? lobby->Find<T>() : nullptr;
            return found != nullptr ? ui::RectOf(*found) : nullptr;
        };
    };
    const auto shown = [ui]<class T>(std::type_identity<T>) {
        return [ui]() {
            const LobbyUiManager* lobby = ui.Get();
            const T* found = lobby != nullptr ? lobby->Find<T>() : nullptr;
            return found != nullptr && found->IsShown();
        };
    };
    overlay.targets[Feature::Challenge] = {widget(std::type_identity<ChallengeEventWidget>{}),
                                           shown(std::type_identity<ChallengeEventPanel>{})};
    overlay.targets[Feature::Wheel] = {widget(std::type_identity<WheelOfFortuneWidget>{}),
                                       shown(std::type_identity<WheelOfFortunePanel>{})};
    overlay.targets[Feature::LavaStart] = {widget(std::type_identity<LavaEventWidget>{}),
                                           shown(std::type_identity<LavaEventStartPanel>{})};
    overlay.targets[Feature::CollectibleEvent] = {
        [ui]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const CollectibleEventWidget* found =
                lobby != nullptr ? lobby->Find<CollectibleEventWidget>() : nullptr;
            return found != nullptr && found->RewardDisplay ? ui::RectOf(*found->RewardDisplay) : nullptr;
        },
        shown(std::type_identity<CollectibleEventInfoPanel>{})};
    // The badges sit on the level widget, and are pointed at only while shown.
    const auto badge = [ui](auto member) {
        return [ui, member]() -> ui::RectTransform* {
            const LobbyUiManager* lobby = ui.Get();
            const LobbyLevelWidget* level = lobby != nullptr ? lobby->Find<LobbyLevelWidget>() : nullptr;
            engine::GameObject* found = level != nullptr ? (level->*member)() : nullptr;
            return found != nullptr && found->activeInHierarchy() ? ui::RectOf(found->transform()) : nullptr;
        };
    };
    overlay.targets[Feature::Winstreak] = {badge(&LobbyLevelWidget::WinstreakWidget),
                                           shown(std::type_identity<WinstreakInfoPanel>{})};
    overlay.targets[Feature::Skill] = {badge(&LobbyLevelWidget::SkillWidget),
                                       shown(std::type_identity<SkillInfoPanel>{})};
    overlay.targets[Feature::BattlePass] = {widget(std::type_identity<BattlePassWidget>{}),
                                            shown(std::type_identity<BattlePassPanel>{})};
    parts.ui.Register(overlay);
    parts.ui.AddInit(LobbyInitSlot::TutorOverlayPanel, [&overlay] { overlay.Init(); });
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::TutorOverlay, overlay);
}

}  // namespace game
