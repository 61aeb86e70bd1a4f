/*
 * Builds the info panel and the lobby widget of the collectible event from plain UI pieces and
 * ties them to the lobby. The two builders create the objects and store references to them in the
 * components, which do the work later. The lobby function calls both, initialises the panel, gives
 * the widget its callbacks and then registers the two with the lobby's UI manager and its open
 * queue. The callbacks made here hold engine handles and look them up on each call, so they do
 * nothing, or answer false, once the object is gone.
 */
#include "game/events/collectible_event_views.h"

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

CollectibleEventInfoPanel& BuildCollectibleEventInfoPanel(engine::Transform& canvas) {
    look::Popup popup = EventPopup(canvas, "CollectibleEventInfoPanel", {900, 820}, "STAR COLLECTION");
    auto& panel = popup.root->AddComponent<CollectibleEventInfoPanel>();
    panel.popup = popup;
    // The click callback is left empty, so the button gets no closing action here; the panel
    // receives it through btnExit.
    panel.btnExit = &event_views::CloseButton(popup.card->transform(), {});
    ui::RectTransform& star = icons::Star(popup.card->transform(), 200);
    ui::Place(star, {0.5f, 1}, {0, -190});
    // Anchored to the card's bottom edge and raised by 70, while the star hangs from the top edge.
    // The last argument turns off the bold that Label uses by default.
    panel.description =
        &Label(popup.card->transform(),
               "Collect the stars on the board: each won level adds its stars to the bar. A full "
               "bar opens its gift, and a new bar begins.",
               {780, 300}, look::kBodySize, look::kTextDark, {0.5f, 0}, {0, 70}, false);
    return panel;
}

// The widget keeps info as a handle that each click on the info button looks up; without a panel
// the click only plays its sound.
CollectibleEventWidget& BuildCollectibleEventWidget(engine::Transform& parent,
                                                    CollectibleEventInfoPanel* info) {
    constexpr Vector2 kSize{580, 124};
    ui::RectTransform& root = ui::MakeRect(parent, "CollectibleEventWidget", kSize);
    auto& widget = root.gameObject().AddComponent<CollectibleEventWidget>();
    widget.infoPanel = info;
    ui::Image& plate = ui::MakeImage(root, look::kPlate, kSize, "Plate");
    plate.SetCornerRadius(kSize.y / 2);
    plate.raycastTarget = false;

    ui::Image& bar = event_views::ProgressBar(root, {370, 60}, look::kGold);
    // ProgressBar answers the fill, whose parent is the track. The track is what has to be placed:
    // moving the fill alone would pull it out of its frame.
    auto& track = *static_cast<ui::RectTransform*>(bar.transform().parent());
    ui::Place(track, {0, 0.5f}, {90, 0});
    widget.ProgressBar = &bar;
    // The text is only a first value, since the widget's LateUpdate rewrites it from the fill and
    // the target.
    widget.ProgressText = &Label(track, "0/10", {360, 60}, 40, look::kTextLight, {0.5f, 0.5f}, {});
    ui::RectTransform& star = icons::Star(root, 120);
    ui::Place(star, {0, 0.5f}, {10, 0});
    // Flying stars are created beside this one, under the same parent, and copy its anchors and
    // width, so its size and place also decide how they look on landing.
    widget.StarTarget = &star;
    // An empty rect that only marks a position: the flying stars start around it, 420 units below
    // the widget's middle.
    ui::RectTransform& source = ui::MakeRect(root, "StarSource", {10, 10});
    ui::Place(source, {0.5f, 0.5f}, {0, -420});
    widget.StarSource = &source;

    ui::Image& gift = ui::MakeCircle(root, look::kPanel, 136, "Gift");
    gift.raycastTarget = false;
    ui::Place(gift, {1, 0.5f}, {0, 0});
    ui::RectTransform& display = ui::MakeRect(gift.transform(), "RewardDisplay", {220, 220});
    // Scaled down to fit the circle: 220 * 0.55 = 121, inside the gift's 136.
    display.SetLocalScale({0.55f, 0.55f, 1});
    widget.RewardDisplay = &display.gameObject().AddComponent<SingleRewardDisplay>();
    // Another bare marker, 700 units above the middle, where the widget sends the reward before
    // the gift is presented.
    ui::RectTransform& place = ui::MakeRect(root, "RewardPlace", {10, 10});
    ui::Place(place, {0.5f, 0.5f}, {0, 700});
    widget.RewardPlace = &place;
    widget.giftParticles = &event_views::Sparkles(gift.transform(), 200);
    widget.starsParticles = &event_views::Sparkles(star, 120);

    // The callback stays empty because the widget's Start adds the click listener itself.
    ui::Button& infoButton = look::MakeRoundButton(
        root, 64, look::kSecondary, [](engine::Transform& at, float size) { icons::Info(at, size * 1.25f); },
        {}, "Info");
    ui::Place(infoButton, {1, 1}, {-110, 20});
    widget.InfoButton = &infoButton;
    return widget;
}

void BuildCollectibleEventLobbyPieces(LobbySceneParts& parts) {
    CollectibleEventInfoPanel& info = BuildCollectibleEventInfoPanel(parts.popups);
    // Init comes after the builder has set the panel's references and before the widget or the UI
    // manager gets the panel.
    info.Init();
    CollectibleEventWidget& widget = BuildCollectibleEventWidget(parts.screen, &info);
    widget.presentReward = event_views::LobbyRewardPanel(event_views::RewardTheme::Normal);
    engine::Handle<LobbyMainPanel> main(&parts.mainPanel);
    widget.setPlayButtonEnabled = [main](bool enabled) {
        if (LobbyMainPanel* panel = main.Get()) {
            panel->SetPlayButtonEnabled(enabled);
        }
    };
    // Started by its own Start; below the middle, over Play.
    parts.mainPanel.AddWidget(LobbyWidgetSlot::CollectibleEvent, LobbyWidgetArea::Middle, *ui::RectOf(widget),
                              {});
    // Placed after AddWidget, so this is the last position set here: 150 units below the middle of
    // the parent's bottom edge.
    ui::Place(widget, {0.5f, 0}, {0, -150});
    parts.ui.Register(info);
    parts.ui.Register(widget);
    parts.ui.GetOpenQueue().Add(LobbyQueueSlot::CollectibleEvent, widget);
    engine::Handle<CollectibleEventWidget> handle(&widget);
    // Lets the queue ask whether a gift is coming without owning the widget; a destroyed widget
    // counts as no gift.
    parts.ui.GetOpenQueue().SetCollectibleGiftCheck([handle] {
        const CollectibleEventWidget* collectible = handle.Get();
        return collectible != nullptr && collectible->WillShowGift();
    });
}

}  // namespace game
