/*
 * Builds the challenge event's two popups, its lobby button and its win screen counter in code,
 * and joins the lobby ones to the lobby scene. Each builder makes the objects, adds the main
 * component and fills its references, leaving Init to the caller. The lobby assembly creates the
 * pieces in order of dependence: the info popup, the event panel that points to it, then the
 * button that opens the panel.
 */
#include "game/events/challenge_event_views.h"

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

// The description label is created empty and only handed to the panel, while the line about
// tickets and videos below it is fixed text that no reference is kept to.
ChallengeInfoPanel& BuildChallengeInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "ChallengeInfoPanel", {900, 820}, "CHALLENGE");
    auto& panel = popup.root->AddComponent<ChallengeInfoPanel>();
    panel.popup = popup;
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    ui::RectTransform& ticket = icons::Token(popup.card->transform(), 200);
    ui::Place(ticket, {0.5f, 1}, {0, -190});
    panel.description = &Label(popup.card->transform(), "", {780, 200}, look::kBodySize, look::kTextDark,
                               {0.5f, 0}, {0, 200}, false);
    Label(popup.card->transform(), "A ticket or a video plays the next challenge level. No life is needed.",
          {780, 120}, look::kSmallSize, look::kTextMuted, {0.5f, 0}, {0, 60}, false);
    return panel;
}

// `info` is stored as given, so the info popup has to be built first and must belong to the same
// scene.
ChallengeEventPanel& BuildChallengeEventPanel(engine::Transform& canvas, ChallengeInfoPanel* info) {
    constexpr Vector2 kCard{920, 1220};
    look::Popup popup = EventPopup(canvas, "ChallengeEventPanel", kCard, "CHALLENGE");
    auto& panel = popup.root->AddComponent<ChallengeEventPanel>();
    panel.popup = popup;
    panel.infoPanel = info;
    ui::Image& card = *popup.card;
    panel.CloseButton = &event_views::CloseButton(card.transform(), {});
    panel.InfoButton = &InfoButton(card);

    // The upper column hangs from the card's top edge, and each offset leaves room for the piece
    // before it: 170 plus the crown's 220 is 390, so the title stands at 400; 400 plus its 100 is
    // 500, so the reward plate stands at 520. A change of one size means moving those below.
    ui::RectTransform& crown = icons::Crown(card.transform(), 220);
    ui::Place(crown, {0.5f, 1}, {0, -170});
    panel.CurrentLevelText = &Label(card.transform(), "Level 1", {700, 100}, look::kTitleSize,
                                    look::kTextDark, {0.5f, 1}, {0, -400});
    ui::Image& rewards = ui::MakeImage(card.transform(), look::kPanelInset, {800, 290}, "RewardPlate");
    rewards.SetCornerRadius(32);
    // The plate is only a backdrop, so it is kept out of pointer hits.
    rewards.raycastTarget = false;
    ui::Place(rewards, {0.5f, 1}, {0, -520});
    Label(rewards.transform(), "REWARD", {700, 60}, look::kSmallSize, look::kTextMuted, {0.5f, 1}, {0, -14});
    auto& display = ui::MakeRect(rewards.transform(), "LevelReward", {760, 200})
                        .gameObject()
                        .AddComponent<RewardDisplay>();
    ui::Place(display, {0.5f, 0}, {0, 16});
    panel.LevelReward = &display;

    // The icon callback gets the size the pill offers and draws the ticket at nine tenths of it,
    // which leaves a small margin.
    ui::Text& tickets = CounterPill(
        card.transform(), {0, -280}, 240,
        [](engine::Transform& at, float size) { icons::Token(at, size * 0.9f); }, nullptr, "Tickets");
    panel.TokensCountText = &tickets;

    constexpr Vector2 kButton{600, 150};
    ui::Button& token = look::MakeButton(card.transform(), "PLAY", kButton, look::kPrimary, {}, "TokenPlay");
    // The path must match the hierarchy look::MakeButton builds. If it is not found, the button
    // still works but shows no ticket as its price.
    if (engine::Transform* content = token.transform().Find("Plate/Content")) {
        LabelLeftOf(*content, kButton.x, kBadgeRoom);
        ui::RectTransform& cost = ui::MakeRect(*content, "Cost", {100, 100});
        ui::Place(cost, {1, 0.5f}, {-40, 0});
        icons::Token(cost, 90);
    }
    ui::Place(token, {0.5f, 0}, {0, 60});
    panel.TokenPlayButton = &token;
    RewardedButtonHandler& rewarded = RewardedButton(card.transform(), "PLAY", kButton, look::kPrimary);
    // This is the same anchor and offset as the token button, so the two cover each other and the
    // panel has to show one at a time. Move both together.
    ui::Place(*ui::RectOf(rewarded), {0.5f, 0}, {0, 60});
    panel.RewardedPlayButton = &rewarded;
    return panel;
}

ChallengeEventWidget& BuildChallengeEventWidget(engine::Transform& parent, ChallengeEventPanel& panel) {
    const WidgetFace face =
        MakeWidgetFace(parent, "ChallengeEventWidget", [](engine::Transform& at) { icons::Crown(at, 140); });
    // The component sits on the button's own object, so when its Init deactivates that object for
    // a locked event, the whole button disappears.
    auto& widget = face.button.gameObject().AddComponent<ChallengeEventWidget>();
    widget.openButton = &face.button;
    widget.panel = &panel;
    ui::Image& count = StatusPill(face.content, "Count");
    ui::RectTransform& ticket = ui::MakeRect(count.transform(), "Ticket", {54, 54});
    ui::Place(ticket, {0, 0.5f}, {8, 0});
    icons::Token(ticket, 48);
    // The "0" is a placeholder until the widget's Init writes the real token count.
    widget.TokensCount = &Label(count.transform(), "0", {130, 60}, 38, look::kTextLight, {1, 0.5f}, {-14, 0});
    widget.starsParticles = &event_views::Sparkles(face.content, 150);
    return widget;
}

// `flyTarget` must really be a RectTransform: it is cast below without a check. `info` is kept as
// the popup reference and may come from another builder.
TokensWinscreenWidget& BuildTokensWinscreenWidget(engine::Transform& parent, engine::Transform& flyTarget,
                                                  ChallengeInfoPanel* info) {
    // Slim, to sit between the win screen's targets and its reward.
    ui::Button& button =
        look::MakeButton(parent, "", {440, 70}, look::kPanelInset, {}, "TokensWinscreenWidget");
    auto& widget = button.gameObject().AddComponent<TokensWinscreenWidget>();
    widget.button = &button;
    widget.infoPanel = info;
    engine::Transform* content = button.transform().Find("Plate/Content");
    // Without the inner content node the pieces hang from the button itself, so every reference is
    // still set.
    engine::Transform& at = content != nullptr ? *content : button.transform();
    // The ticket and its shine are both children of the scaler, so scaling this one rect moves
    // them as a unit.
    ui::RectTransform& scaler = ui::MakeRect(at, "Scaler", {76, 76});
    ui::Place(scaler, {0, 0.5f}, {6, 0});
    ui::RectTransform& ticket = icons::Token(scaler, 70);
    widget.Scaler = &scaler;
    widget.TokenToFly = &ticket;
    ui::Image& shine =
        Shape(scaler, Color{1, 0.9f, 0.4f, 0.5f}, {110, 110}, {}, engine::ShapeKind::Ellipse, "Shine");
    // The shine is made after the ticket, so it is sent to the front of the child order to be
    // drawn behind it. At 110 against the ticket's 70 it shows as a rim, and it stays inactive
    // until something turns it on.
    shine.transform().SetAsFirstSibling();
    shine.gameObject().SetActive(false);
    widget.particles = &shine.gameObject();
    ui::Image& bar = event_views::ProgressBar(at, {320, 44}, kRare);
    // ProgressBar answers the inner image, so the placement goes to its parent, which carries the
    // whole bar. The text below is attached to that parent too, so that changes to the inner image
    // do not affect it.
    ui::Place(*static_cast<ui::RectTransform*>(bar.transform().parent()), {1, 0.5f}, {-16, 0});
    widget.LevelProgressBar = &bar;
    widget.LevelProgressText =
        &Label(*bar.transform().parent(), "0/10", {300, 40}, 30, look::kTextLight, {0.5f, 0.5f}, {});
    widget.FlyTarget = static_cast<ui::RectTransform*>(&flyTarget);
    return widget;
}

void BuildChallengeEventLobbyPieces(LobbySceneParts& parts) {
    ChallengeInfoPanel& info = BuildChallengeInfoPanel(parts.popups);
    // The info popup is initialised at once, while the panel and the widget wait for the lobby's
    // own init steps.
    info.Init();
    ChallengeEventPanel& panel = BuildChallengeEventPanel(parts.popups, &info);
    ChallengeEventWidget& widget = BuildChallengeEventWidget(parts.screen, panel);
    // The init callbacks here and below hold plain references, so the widget and the panel must
    // still exist when the lobby runs them.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::ChallengeEvent, LobbyWidgetArea::Right, *ui::RectOf(widget),
                              [&widget] { widget.Init(); });
    parts.ui.Register(info);
    parts.ui.Register(panel);
    parts.ui.Register(widget);
    parts.ui.AddInit(LobbyInitSlot::ChallengeEventPanel, [&panel] { panel.Init(); });
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::ChallengeEvent, panel);
    // The reward panel is optional. Without it no tokens fly to the button, and the rest of the
    // event is wired all the same.
    if (ContentRewardPanel* rewards = parts.ui.GetContentRewardPanel()) {
        rewards->tokenFlyTarget = ui::RectOf(widget);
        // This callback can outlive the widget, so it holds a handle and does nothing once the
        // widget is gone.
        rewards->onTokensLanded = [handle = engine::Handle<ChallengeEventWidget>(&widget)] {
            if (ChallengeEventWidget* landed = handle.Get()) {
                landed->Pop();
            }
        };
    }
}

}  // namespace game
