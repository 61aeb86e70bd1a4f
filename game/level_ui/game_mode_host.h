#pragma once

namespace game {

class BoardController;
class DynamicComplexityController;
class LevelCompletionWatcher;
class LevelComplexityController;
struct LevelInfo;

// What a game mode reaches of the running level: the game manager in the level scene.
class GameModeHost {
  public:
    virtual ~GameModeHost() = default;
    [[nodiscard]] virtual LevelInfo& CurrentLevelInfo() = 0;
    // None before the board is prepared.
    [[nodiscard]] virtual const LevelCompletionWatcher* Watcher() const = 0;
    [[nodiscard]] virtual BoardController* Board() = 0;
    virtual LevelComplexityController& GetLevelComplexityController() = 0;
    virtual DynamicComplexityController& GetDynamicComplexityController() = 0;
    // The first-level tutorial and the hint; they come with the level interface.
    virtual void TryShowTutorAndHint(bool isFirstLevel) = 0;
};

}  // namespace game
