#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {
class RewardedButtonHandler;
}  // namespace game

// What the live events' lobby views are built from: their labels, shapes, popups, the lobby
// widgets' faces and status pills, the info and rewarded buttons, and the rarity colours.
namespace game::lobby_views {

using IconBuilder = std::function<void(engine::Transform&, float)>;

inline const engine::Color kCommon = engine::ui::Rgb(0x3F8CF2);
inline const engine::Color kRare = engine::ui::Rgb(0xB36BF2);
inline const engine::Color kEpic = engine::ui::Rgb(0xFFC933);

engine::Color Darker(engine::Color c, float by);

engine::ui::Text& Label(engine::Transform& parent, const std::string& text, engine::Vector2 size,
                        float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 at,
                        bool bold = true);

engine::ui::Image& Shape(engine::Transform& parent, engine::Color color, engine::Vector2 size,
                         engine::Vector2 at, engine::ShapeKind kind, const std::string& name);

// A popup whose title stays on one line, smaller when it must.
look::Popup EventPopup(engine::Transform& canvas, const std::string& name, engine::Vector2 size,
                       const std::string& title);

// A lobby widget's plate button with its picture on top, and where the rest of its content goes.
struct WidgetFace {
    engine::ui::Button& button;
    engine::Transform& content;
};

WidgetFace MakeWidgetFace(engine::Transform& parent, const std::string& name,
                          const std::function<void(engine::Transform&)>& picture);

// The dark pill along a lobby widget's foot that holds its status.
engine::ui::Image& StatusPill(engine::Transform& content, const std::string& name);

engine::ui::Button& InfoButton(engine::ui::Image& card);

// A dark pill holding an icon and a number, as the counters of the top bar.
engine::ui::Text& CounterPill(engine::Transform& parent, engine::Vector2 at, float width,
                              const IconBuilder& icon, engine::ui::RectTransform** iconRoot,
                              const std::string& name);

// What a button shows at its right end (an ad badge, a ticket) takes this much of its width.
constexpr float kBadgeRoom = 150;

// A button's label keeps to the room left of what its right end shows.
void LabelLeftOf(engine::Transform& content, float buttonWidth, float rightRoom);

// The rewarded spin: a button with the ad badge that greys while no ad is ready.
RewardedButtonHandler& RewardedButton(engine::Transform& parent, const std::string& label,
                                      engine::Vector2 size, engine::Color color);

}  // namespace game::lobby_views
