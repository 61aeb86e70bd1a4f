#pragma once

namespace game {

enum class SceneIndex { Loader = 0, Lobby = 1, Game = 2 };

}  // namespace game
