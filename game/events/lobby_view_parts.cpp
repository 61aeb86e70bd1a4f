/*
 * Builds the small interface pieces that the live events' lobby views share. Each helper makes an
 * object under the parent it is given, places it by an anchor and an offset, and answers a
 * reference so the caller can go on filling or wiring it. The larger pieces are made from the
 * smaller ones: the counter and the ad badge use Label, and the rewarded button uses LabelLeftOf
 * to clear space for its badge.
 */
#include "game/events/lobby_view_parts.h"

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

namespace game::lobby_views {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// Scales the three colour channels towards black and keeps the alpha: with by at 0.25, a channel
// of 0.8 becomes 0.6. A by of 0 changes nothing and 1 gives black.
Color Darker(Color c, float by) {
    return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a};
}

ui::Text& Label(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize, Color color,
                Vector2 anchor, Vector2 at, bool bold) {
    ui::Text& label = look::MakeLabel(parent, text, size, fontSize, color, bold);
    ui::Place(label, anchor, at);
    return label;
}

// A decorative shape placed from its parent's centre. It is no raycast target, so it does not take
// the taps meant for a button beneath it.
ui::Image& Shape(engine::Transform& parent, Color color, Vector2 size, Vector2 at, engine::ShapeKind kind,
                 const std::string& name) {
    ui::Image& image = ui::MakeImage(parent, color, size, name);
    image.shape = kind;
    image.raycastTarget = false;
    ui::Place(image, {0.5f, 0.5f}, at);
    return image;
}

// A popup whose title stays on one line, smaller when it must.
look::Popup EventPopup(engine::Transform& canvas, const std::string& name, Vector2 size,
                       const std::string& title) {
    look::Popup popup = look::MakePopup(canvas, name, size, title);
    popup.title->wrap = false;
    popup.title->fontSize = 64;
    return popup;
}

WidgetFace MakeWidgetFace(engine::Transform& parent, const std::string& name,
                          const std::function<void(engine::Transform&)>& picture) {
    ui::Button& button = look::MakeButton(parent, "", {220, 240}, look::kPlate, {}, name);
    // The content node inside the plate is looked up by its path. If the button has no such node,
    // the picture and the caller's later content go straight under the button, so the returned
    // reference is valid either way.
    engine::Transform* content = button.transform().Find("Plate/Content");
    engine::Transform& at = content != nullptr ? *content : button.transform();
    ui::RectTransform& iconHolder = ui::MakeRect(at, "Icon", {150, 150});
    ui::Place(iconHolder, {0.5f, 1}, {0, -12});
    // The holder is placed before the callback runs, so the callback has only to draw inside a 150
    // by 150 box.
    picture(iconHolder);
    return {button, at};
}

// The dark pill along a lobby widget's foot that holds its status.
ui::Image& StatusPill(engine::Transform& content, const std::string& name) {
    ui::Image& pill = ui::MakeImage(content, look::kNavyBottom, {200, 70}, name);
    pill.SetCornerRadius(35);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 0}, {0, 10});
    return pill;
}

ui::Button& InfoButton(ui::Image& card) {
    ui::Button& info = look::MakeRoundButton(
        card.transform(), 104, look::kSecondary,
        [](engine::Transform& at, float size) { icons::Info(at, size * 1.25f); }, {}, "Info");
    // Anchored to the card's top left corner and moved 24 units left and up, so the button
    // overhangs the card's edge.
    ui::Place(info, {0, 1}, {-24, 24});
    return info;
}

// A dark pill holding an icon and a number, as the counters of the top bar.
ui::Text& CounterPill(engine::Transform& parent, Vector2 at, float width, const IconBuilder& icon,
                      ui::RectTransform** iconRoot, const std::string& name) {
    ui::Image& pill = ui::MakeImage(parent, look::kPlate, {width, 96}, name);
    // A radius of half the height of 96 makes the ends fully round.
    pill.SetCornerRadius(48);
    pill.raycastTarget = false;
    ui::Place(pill, {0.5f, 0.5f}, at);
    ui::RectTransform& holder = ui::MakeRect(pill.transform(), "Icon", {100, 100});
    ui::Place(holder, {0, 0.5f}, {-10, 0});
    icon(holder, 100);
    // The icon's holder is an optional second result; a caller with no use for it passes null.
    if (iconRoot != nullptr) {
        *iconRoot = &holder;
    }
    // The text starts at "0" and is returned for the caller to update. It gives up 110 units of
    // the pill's width to the icon: a pill 300 wide leaves 190.
    ui::Text& text = Label(pill.transform(), "0", {width - 110, 80}, look::kCounterSize, look::kTextLight,
                           {1, 0.5f}, {-20, 0});
    text.alignment = ui::TextAnchor::MiddleCenter;
    return text;
}

// A button's label keeps to the room left of what its right end shows.
void LabelLeftOf(engine::Transform& content, float buttonWidth, float rightRoom) {
    if (engine::Transform* text = content.Find("Label")) {
        auto& rect = static_cast<ui::RectTransform&>(*text);
        // With a button 600 wide and 150 kept on the right, the label becomes 426 wide and its
        // centre moves 75 to the left. It then fills the middle of the 450 units left over, with
        // 12 spare on each side. The height stays as it was.
        rect.SetSizeDelta({buttonWidth - rightRoom - 24, rect.sizeDelta().y});
        ui::Place(rect, {0.5f, 0.5f}, {-rightRoom / 2, 0});
    }
}

// The rewarded spin: a button with the ad badge that greys while no ad is ready.
RewardedButtonHandler& RewardedButton(engine::Transform& parent, const std::string& label, Vector2 size,
                                      Color color) {
    ui::Button& button = look::MakeButton(parent, label, size, color, {}, "RewardedSpin");
    auto& handler = button.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &button;
    engine::Transform* content = button.transform().Find("Plate/Content");
    // Without a content node there is nowhere to put the badge, so the handler goes back with its
    // button set but no icon group.
    if (content == nullptr) {
        return handler;
    }
    LabelLeftOf(*content, size.x, kBadgeRoom);
    ui::RectTransform& badge = ui::MakeRect(*content, "AdBadge", {110, 70});
    ui::Place(badge, {1, 0.5f}, {-30, 0});
    auto& group = badge.gameObject().AddComponent<RewardedIconGroup>();
    ui::Image& ad = ui::MakeImage(badge, look::kTextLight, {110, 70}, "AdIcon");
    ad.SetCornerRadius(18);
    ad.raycastTarget = false;
    // The letters take the button's own colour, so they look cut out of the light badge.
    Label(ad.transform(), "AD", {100, 60}, 40, color, {0.5f, 0.5f}, {});
    group.adIcon = &ad.gameObject();
    ui::Image& loader = ui::MakeImage(badge, Color{1, 1, 1, 0.6f}, {60, 60}, "Loader");
    loader.shape = engine::ShapeKind::Ring;
    loader.thickness = 10;
    loader.raycastTarget = false;
    // A ring filled to 0.7 leaves a gap, without which its turning could not be seen; at 360
    // degrees a second it goes round once a second.
    loader.fillMethod = engine::FillMethod::Radial360;
    loader.SetFillAmount(0.7f);
    loader.gameObject().AddComponent<Spinner>().degreesPerSecond = -360;
    group.loader = &loader.gameObject();
    handler.iconGroup = &group;
    return handler;
}

}  // namespace game::lobby_views
