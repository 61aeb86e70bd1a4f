#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class GameModeController;
class RocketGroup;
class Skill;

enum class HapticKind : std::uint8_t { Light, Medium, Explosion };

// What the board asks of the level flow around it: the game manager in the level scene, a
// stand-in in tests and in the level checks.
class ILevelFlow {
  public:
    virtual ~ILevelFlow() = default;

    // At every accepted touch; the first marks gameplay as started.
    virtual bool ProcessAndAllowGameplay() = 0;
    // Once per won level, at once; then after the board's completion animation.
    virtual void LevelCompleted() = 0;
    virtual void LevelCompletionAnimationFinished() = 0;
    virtual void OnOutOfSpace() = 0;
    // The selected skill while skills count moves (unlocked, a skill level above 0), else none.
    virtual Skill* SkillInPlay() = 0;
    virtual void UpdateSkillCooldown(int moves, int total, bool popNumbers) = 0;
    virtual GameModeController& GetGameModeController() = 0;
    virtual void SetBoosterPanelHidden(bool hidden) = 0;
    // A frozen block broke: the target counter shows one less.
    virtual void OnFrozenBlockCounted() = 0;
    // A piece of a vanished sliced part reached the counter of its colour (or the any-colour one).
    virtual void OnTargetPartArrived(int /*colorId*/) {}
    virtual void Haptic(HapticKind kind) = 0;
    // The shuffle booster's own seed, added to the level seed for its re-deal.
    [[nodiscard]] virtual int ShuffleBoosterSeed() const = 0;
    // The player's level number (level index + 1), which unlocks combo rockets and holes.
    [[nodiscard]] virtual int PlayerLevelNumber() const { return 1; }
    // The remote switch of the win streak.
    [[nodiscard]] virtual bool WinStreakEnabled() const { return false; }
    // The maximum win streak is reached: combo rockets come doubled in win-streak modes, and the
    // first tray figures of such a level carry double rockets.
    [[nodiscard]] virtual bool DoubleRocketsEnabled() const { return false; }
    // A double rocket group was just put on a part while DoubleRocketsEnabled holds; with the
    // spawn animation its second rocket comes in from the win-streak badge.
    virtual void DoubleRocketSpawned(RocketGroup& /*group*/, bool /*withSpawnAnimation*/) {}
    // A rewarded ad for `placement`; `onResult` hears true when it was watched to the end (maybe
    // frames later, maybe never).
    virtual void ShowRewardedAd(const std::string& /*placement*/, std::function<void(bool)> /*onResult*/) {}
    [[nodiscard]] virtual bool IsRewardedAdAvailable() const { return false; }
};

// A participant in a turn (a rocket): asked at the start of every merge step; false when it
// has nothing more to do.
class BoosterTurnParticipant {
  public:
    virtual bool ActivateLogic() = 0;

  protected:
    ~BoosterTurnParticipant() = default;
};

}  // namespace game
