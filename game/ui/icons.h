#pragma once

#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Transform;
}

// The game's icons, drawn from the renderer's shapes. Each builder makes a square icon of `size`
// canvas units centred in `parent` and answers its root, to be placed like any rectangle. Icons
// drawn in one ink take it as `color`; the coloured ones carry their own colours.
namespace game::icons {

engine::ui::RectTransform& Coin(engine::Transform& parent, float size);
engine::ui::RectTransform& Heart(engine::Transform& parent, float size);
engine::ui::RectTransform& Hammer(engine::Transform& parent, float size);
engine::ui::RectTransform& Shuffle(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Rocket(engine::Transform& parent, float size);
engine::ui::RectTransform& Star(engine::Transform& parent, float size);
engine::ui::RectTransform& Lock(engine::Transform& parent, float size);
// An arrow pointing down; turn it to point elsewhere.
engine::ui::RectTransform& Arrow(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Chain(engine::Transform& parent, float size);
engine::ui::RectTransform& Ice(engine::Transform& parent, float size);
engine::ui::RectTransform& Gift(engine::Transform& parent, float size);
engine::ui::RectTransform& Trophy(engine::Transform& parent, float size);
engine::ui::RectTransform& Crown(engine::Transform& parent, float size);
// "i" in a disc.
engine::ui::RectTransform& Info(engine::Transform& parent, float size);
// A pointing hand, its fingertip at the icon's top centre.
engine::ui::RectTransform& Finger(engine::Transform& parent, float size);
engine::ui::RectTransform& Gear(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& House(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Retry(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Close(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Plus(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Check(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Speaker(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Vibration(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Bell(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Cloud(engine::Transform& parent, float size, engine::Color color);
// A phone standing for this device.
engine::ui::RectTransform& Device(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Clock(engine::Transform& parent, float size, engine::Color color);
engine::ui::RectTransform& Key(engine::Transform& parent, float size);
// The tutorials' pointing hand, finger up.
engine::ui::RectTransform& Hand(engine::Transform& parent, float size);
// A level target's colour: a part of that colour as the board draws it.
engine::ui::RectTransform& Part(engine::Transform& parent, float size, engine::Color base);
// The any-colour target: four quarter parts of different colours.
engine::ui::RectTransform& AnyColor(engine::Transform& parent, float size);
// A challenge token: a violet disc with a star.
engine::ui::RectTransform& Token(engine::Transform& parent, float size);
// A wheel-of-fortune spin: a wheel of six coloured sectors round a gold hub.
engine::ui::RectTransform& WheelSpin(engine::Transform& parent, float size);
// The ad-free mode: an "AD" plate struck through.
engine::ui::RectTransform& NoAds(engine::Transform& parent, float size);
// A snowflake of six white arms.
engine::ui::RectTransform& Snowflake(engine::Transform& parent, float size);

}  // namespace game::icons
