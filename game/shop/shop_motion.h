#pragma once

namespace engine {
class Transform;
}

namespace game::shop_motion {

// How the shop's items come in when it opens.
inline constexpr float ScaleInDuration = 0.5f;

// From its current scale to 1 over 0.5 s, overshooting (back ease), after `delay`.
void ScaleIn(engine::Transform& item, float delay = 0);
// Scale 0 at once, its running scale stopped.
void ScaleToZero(engine::Transform& item);

}  // namespace game::shop_motion
