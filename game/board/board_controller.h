#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/board/board_animator.h"
#include "game/board/board_effects.h"
#include "game/board/board_entity.h"
#include "game/board/board_settings.h"
#include "game/board/board_wave.h"
#include "game/board/bomb_booster_controller.h"
#include "game/board/level_completion_watcher.h"
#include "game/board/level_flow.h"
#include "game/board/merge_records.h"
#include "game/board/movable_tile_entity.h"
#include "game/board/movable_tile_input_controller.h"
#include "game/board/session_data.h"
#include "game/board/tile_cell_pair.h"
#include "game/levels/random_source.h"

namespace game {

class MovableLogicTileInputController;

// A collected part on its way to a chain of its colour: a copy of the part lifts, shrinks to a
// small piece, backs off from where its group gathers, and flies to the cover, ticking its count.
struct ChainFlight {
    ChainedTileEntity* cover = nullptr;
    // After its delay; the piece lands at `landsAt` and is gone 0.3 s later.
    double startsAt = 0;
    double landsAt = 0;
    double createdAt = 0;
    int colorId = 0;
    float w = 1;
    float h = 1;
    engine::Vector3 from;    // the part's centre when collected
    engine::Vector2 gather;  // where its group gathered
    engine::Vector2 target;  // the cover
    bool landed = false;

    static constexpr float kShrinkAfterLanding = 0.3f;
    // Where it is and how big (x, y) at `now`, with the merge look it was made with.
    [[nodiscard]] engine::Vector3 PositionAt(double now, const MergeLook& look) const;
    [[nodiscard]] engine::Vector2 ScaleAt(double now, const MergeLook& look) const;
};

// What spawns combo rockets and holes from a turn's merges.
class TurnComboSpawner {
  public:
    virtual ~TurnComboSpawner() = default;
    // At a turn's end: the cells whose tiles lost parts, and the last merge step (-1: none).
    virtual void OnTurnAnimationFinished(std::span<CellEntity* const> cellsAffectedByTurn,
                                         int lastMergeIndex) = 0;
    // A placed figure's merges, unless a hole swallowed it.
    virtual void OnFigurePlaced(const Placement& figure, const AffectedTilesInfo& affected) = 0;
};

// The turn engine of a level. Every change that may cause merges (a placed figure, a booster,
// the continue, the shuffle, a rocket launch) runs as one turn: the turn sets its figure in
// process, runs the merge cascade step by step and ends in OnTurnAnimationFinished, which tests
// the win, the skill, the next queued figure and out of space, in that order. Figures that land
// meanwhile wait in a queue. It runs on the board's clock: the level scene ticks it every frame;
// tests and the level checks jump the clock from one due moment to the next.
class BoardController final : public FigurePlacementListener {
  public:
    static constexpr float TileDragOffsetY = 0.35f;
    static constexpr float TileDragPosZ = -1;
    static constexpr float kCompletionDelay = 0.8f;
    static constexpr float kChainFlightDelayStep = 0.1f;
    // The merge time a chain's flying piece is timed by.
    static constexpr float kChainFlightMergeDuration = 0.4f;

    BoardController(BoardEntity& board, ILevelFlow& flow, BoardSettings settings);
    ~BoardController();
    BoardController(const BoardController&) = delete;
    BoardController& operator=(const BoardController&) = delete;

    // After BoardEntity::PrepareForLevel: the target counter, the tray's figures, the level's
    // tiles and covers, the seeded fill, the input controllers.
    void PrepareForLevel(std::shared_ptr<SessionData> sessionData, LevelInfo& levelInfo);
    void MakeInitialAnimation();

    // Runs whatever has fallen due on the board's clock.
    void Tick();
    // The next moment Tick has something to do; the current time when it waits on a count that
    // has already come down; none when nothing waits.
    [[nodiscard]] std::optional<double> NextDueTime() const;
    [[nodiscard]] double Now() const { return board_.Now(); }
    // What the board keeps (its tiles, figures and parts) outlives this engine: the board goes
    // after it. Whatever of it reaches back here does so by a handle on this token, which
    // expires before anything of the engine goes.
    [[nodiscard]] const engine::Object& Lifetime() const { return lifetime_; }
    [[nodiscard]] engine::Handle<BoardController> Self() { return {this, lifetime_}; }

    [[nodiscard]] BoardEntity& GetBoard() { return board_; }
    [[nodiscard]] const BoardEntity& GetBoard() const { return board_; }
    [[nodiscard]] LevelCompletionWatcher& GetLevelCompletionWatcher() { return *levelCompletionWatcher_; }
    [[nodiscard]] BombBoosterController& GetBombBusterController() { return *bombBoosterController_; }
    [[nodiscard]] SessionData& GetSessionData() { return *sessionData_; }
    [[nodiscard]] const LevelInfo& GetLevelInfo() const { return *levelInfo_; }
    [[nodiscard]] const BoardSettings& Settings() const { return settings_; }
    [[nodiscard]] ILevelFlow& Flow() { return flow_; }
    [[nodiscard]] bool HasFigureInProcess() const { return figureInProcess_.has_value(); }
    [[nodiscard]] std::size_t QueuedFigures() const { return queuedFigures_.size(); }
    [[nodiscard]] int GetMergeAnimationIndex() const { return mergeAnimationIndex_; }
    [[nodiscard]] int GetTilesDroppedOnField() const { return tilesDroppedOnField_; }
    [[nodiscard]] int GetMovesSinceSkillActivated() const { return movesSinceSkillActivated_; }
    [[nodiscard]] int GetTurnAnimationBlockersAmount() const { return turnAnimationBlockersAmount_; }
    [[nodiscard]] const std::vector<ChainFlight>& ChainFlights() const { return chainFlights_; }
    // Rockets in flight and stars being collected, off their parts.
    [[nodiscard]] BoardEffects& Effects() { return effects_; }
    [[nodiscard]] BoardAnimator& Animator() { return animator_; }
    [[nodiscard]] const BoardEffects& Effects() const { return effects_; }
    [[nodiscard]] bool CheckOutOfSpace() const;
    [[nodiscard]] bool CheckBoardClear() const;
    float EvalBoardFillRate() const;
    [[nodiscard]] int EvalBoardFreeCells() const;
    bool ResetCell(CellEntity& cell) { return cell.GetState().Reset(); }
    // In place of the level's own rocket and hole spawners.
    void SetComboSpawner(TurnComboSpawner* spawner) { comboSpawner_ = spawner; }
    // Draws that need not repeat (the shuffle's lift, combo rockets and their colours); none:
    // the engine's.
    void SetRandomSource(RandomSource* random) { random_ = random; }
    [[nodiscard]] RandomSource& LookRandom() const { return Random(); }

    // Per move, from the figure input, in this order.
    void TileDroppedOnField();
    void IncrementSkillProgress();

    // Turn hooks.
    void OnFigurePlaced(const Placement& figurePlacement) override;
    void OnTurnAnimationFinished();
    // Throws std::logic_error while a turn runs.
    void OnLogicTileApplicationStarted();
    void OnLogicTileApplied(std::span<CellEntity* const> affectedCells);
    void RegisterTurnAnimationParticipant(BoosterTurnParticipant& participant);
    void RemoveTurnAnimationParticipant(BoosterTurnParticipant& participant);
    void RegisterTurnAnimationBlocker() { ++turnAnimationBlockersAmount_; }
    // A blocker whose hit came to nothing.
    void ReleaseTurnAnimationBlocker() {
        if (turnAnimationBlockersAmount_ > 0) {
            --turnAnimationBlockersAmount_;
        }
    }
    void OnRewardedTileUnlocked(GridPos position);
    void OnBlompCollected(BlompEntity& blomp, int blompsCollected);
    SessionEvent<> OnTileDroppedOnField;
    SessionEvent<> OnLogicTileAppliedOnField;

    // Merge detection and the cascade.
    void ProcessFigureMerge(const Placement& figure);
    void OnTileRemovedFromCell(CellEntity& cell);
    void TryProcessSpecialTileTrigger(CellEntity& cell);
    [[nodiscard]] float EvalMergeAnimDuration() const;
    [[nodiscard]] float EvalRefillAnimDuration() const;
    // Sets every part's delays; the result stays valid until the next call.
    const DestroyDelays& SetDestroyDelays(const MergedBlompsInfo& merged);
    static bool IsInRange(float intervalStart, float intervalEnd, float targetIntervalStart,
                          float targetIntervalEnd);

    // Boosters, the continue and rocket turns.
    void ProcessBombBooster(std::span<CellEntity* const> cells, float initialDelay,
                            bool useDestroyByRocketAnimation, float blompDestroyAnimDuration);
    void ProcessContinueBooster(std::span<CellEntity* const> potentialCells);
    void ProcessShuffleBooster();
    // Throws std::logic_error while a turn runs.
    void RegisterRocketsLaunchTurn();
    void TryProcessRocketsLaunchTurn();
    void DestroyBlompByRocket(BlompEntity& blomp);
    [[nodiscard]] static Placement CreateDummyFigureForProcessing() { return {}; }
    // A hammer or rocket hit at `source` shakes every part on the board, less and later the
    // farther it is. Throws std::invalid_argument for an unknown type.
    void ShowWaveAnimation(engine::Vector3 source, WaveType type);
    // One frame of a pull away from `source`: the parts within half a unit get the full push,
    // fading to none a unit farther out; `frameTime` scales it. Called every frame while it lasts.
    void UpdateWaveAttraction(engine::Vector3 source, float frameTime);

    // Input.
    void OnTouchDown(engine::Vector2 boardPoint);
    void OnDrag(engine::Vector2 boardPoint);
    void OnTouchUp();
    [[nodiscard]] bool IsProperPhaseForInput() const;
    bool TryCancelCurrentTileInput();
    void OnMovableTileDestroyedUnexpectedly(MovableTileEntity& figure);
    void SetCellInputLimit(int cellX, int cellY);
    void ResetInputLimit();
    // How the camera sees a lifted object: the board point behind a world point. None: looking
    // straight down the board's normal.
    void SetProjection(std::function<engine::Vector2(engine::Vector3)> projection) {
        projection_ = std::move(projection);
    }
    [[nodiscard]] engine::Vector2 TransformToWorldPointFromWorldPoint(engine::Vector3 worldPoint) const;
    // The board point of the level-target counter a collected part of the colour flies to (the
    // any-colour one when the colour has none); none: parts do not fly.
    void SetTargetPointFinder(std::function<std::optional<engine::Vector2>(int colorId)> finder) {
        targetPointFinder_ = std::move(finder);
    }
    // That counter while the level still counts the colour (or any colour) and is not won by
    // an empty field; none otherwise.
    [[nodiscard]] std::optional<engine::Vector2> TargetCounterPoint(int colorId) const;
    // The cell nearest the point among those whose area the circle touches and the predicate
    // takes; of two at one distance the earlier in scan order.
    [[nodiscard]] CellEntity* TryFindClosestCell(engine::Vector2 worldPos,
                                                 const std::function<bool(const CellEntity&)>& predicate,
                                                 float radius) const;
    // The same cells, nearest first (ties in scan order), into `out`.
    void TryFindCellsSorted(engine::Vector2 worldPos, const std::function<bool(const CellEntity&)>& predicate,
                            float radius, std::vector<CellEntity*>& out) const;
    [[nodiscard]] MovableTile* TryFindClosestTrayTile(
        engine::Vector2 worldPos, const std::function<bool(const MovableTile&)>& predicate,
        float radius) const;
    [[nodiscard]] CellEntity* TryFindFilledClosestCell(engine::Vector2 worldPos) const;
    [[nodiscard]] MovableTileInputController& GetMovableTileInputController() {
        return *movableTileInputController_;
    }
    [[nodiscard]] MovableLogicTileInputController& GetMovableLogicTileInputController() {
        return *movableLogicTileInputController_;
    }
    [[nodiscard]] PickupInputContoller* GetSelectedInputController() const {
        return selectedInputController_;
    }

    // Sounds and haptics, through the scene's sound player when there is one.
    void PlayMergeSound(float delay);

  private:
    // Every part of every filled cell's tile.
    template <class Visit>
    void ForEachFilledPart(Visit visit);

    enum class WaitKind : std::uint8_t { None, Seconds, Reinits, Blockers };
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::uint64_t tick = 0;
    };
    // Counts one wait's own re-layouts; the tiles' handles on it read null once it has gone.
    struct ReinitCounter final : engine::Object, ReinitListener {
        int pending = 0;
        void OnTileReinitComplete(TileEntity& /*tile*/) override { --pending; }
    };
    enum class StepPhase : std::uint8_t { Idle, Begin, AfterDestroy, AfterReinit, AfterBlockers };
    enum class BoosterKind : std::uint8_t { None, Bomb, Shuffle };
    enum class BoosterPhase : std::uint8_t { Idle, Delay, Cell, AfterCells, AfterLift, AfterDeal };
    struct RocketHit {
        BlompEntity* blomp = nullptr;
        TileEntity* tile = nullptr;
        std::uint64_t tileSerial = 0;
        GridPos cell;
        int phase = 0;
        Wait wait;
        ReinitCounter reinits;
    };

    void SetWaitSeconds(Wait& wait, double seconds) const;
    void SetWaitCount(Wait& wait, WaitKind kind) const;
    [[nodiscard]] bool IsReady(const Wait& wait, int pendingReinits, double now) const;
    [[nodiscard]] std::optional<double> DueTime(const Wait& wait, int pendingReinits) const;

    void ProcessFigure(const Placement& placement);
    void StartCascadeStep();
    void RunCascade();
    void ProcessTiles(AffectedTilesInfo& affected, MergedBlompsInfo& merged, CellEntity& fromCell,
                      CellEntity& adjacentCell, GridPos direction);
    void MergeCheck(const AffectedTilesInfo& from, AffectedTilesInfo& affected, MergedBlompsInfo& merged);
    void EvalAndSetDestroyTargetPoints(const MergedBlompsInfo& merged) const;
    void StartMergeSounds(const std::vector<float>& soundDelays);
    // The warning follows the free cells; it is refreshed once a tick however many cells freed.
    void TryProcessBoardWarning() { warningDue_ = true; }
    void RefreshBoardWarning();
    // At least `count` free cells; it stops counting there.
    [[nodiscard]] bool HasFreeCells(int count) const;
    void OpenTurnIfNone();
    void CompleteLevelAfterDelay();
    void RunBooster();
    void RunRocketHit(RocketHit& hit);
    void OnRewardedTileClicked(GridPos position);
    [[nodiscard]] ChainFlight MakeChainFlight(const ChainedTileEntity& cover, const CellEntity& cell,
                                              const BlompEntity& blomp) const;
    [[nodiscard]] bool CanActOnBoard(const MovableTile& logicTile) const;
    [[nodiscard]] const AffectedTilesInfo& CurrentRecords() const { return affected_[current_]; }
    [[nodiscard]] RandomSource& Random() const;

    BoardEntity& board_;
    ILevelFlow& flow_;
    BoardSettings settings_;
    std::unique_ptr<LevelCompletionWatcher> levelCompletionWatcher_;
    std::shared_ptr<SessionData> sessionData_;
    std::unique_ptr<BombBoosterController> bombBoosterController_;
    LevelInfo* levelInfo_ = nullptr;
    std::deque<Placement> queuedFigures_;
    std::optional<Placement> figureInProcess_;
    int mergeAnimationIndex_ = 0;
    TurnComboSpawner* comboSpawner_ = nullptr;
    std::vector<BoosterTurnParticipant*> turnAnimationBoosterParticipants_;
    int turnAnimationBlockersAmount_ = 0;
    std::vector<CellEntity*> cellsAffectedByBooster_;
    std::vector<CellEntity*> cellsAffectedByTurn_;
    // The level's rewarded covers in cell order: every tick walks them, not the whole grid.
    std::vector<RewardedTileEntity*> rewardedCovers_;
    std::unique_ptr<TouchableTileInputController> touchableTileInputController_;
    std::unique_ptr<MovableTileInputController> movableTileInputController_;
    std::unique_ptr<MovableLogicTileInputController> movableLogicTileInputController_;
    std::unique_ptr<TurnComboSpawner> levelSpawners_;
    BoardEffects effects_;
    BoardAnimator animator_{board_};
    double lastTickAt_ = 0;
    PickupInputContoller* selectedInputController_ = nullptr;
    int tilesDroppedOnField_ = 0;
    bool hasLockedChainedCells_ = false;
    // Only the level's set-up freezes cells.
    bool hasFrozenCells_ = false;
    int movesSinceSkillActivated_ = 0;
    float flyToChainDelay_ = 0;
    std::function<engine::Vector2(engine::Vector3)> projection_;
    std::function<std::optional<engine::Vector2>(int)> targetPointFinder_;
    RandomSource* random_ = nullptr;
    std::vector<SessionEvent<>::Id> subscriptions_;
    SessionEvent<BlompEntity&, int>::Id collectedSubscription_ = 0;
    SessionEvent<MovableTileEntity&>::Id destroyedSubscription_ = 0;

    std::uint64_t ticks_ = 0;
    bool warningDue_ = false;
    std::vector<char> affectedByTurn_;  // by cell: in cellsAffectedByTurn_

    // The cascade: one step at a time, its records double-buffered.
    StepPhase stepPhase_ = StepPhase::Idle;
    Wait stepWait_;
    ReinitCounter stepReinits_;
    std::array<AffectedTilesInfo, 2> affected_;
    std::array<MergedBlompsInfo, 2> merged_;
    std::size_t current_ = 0;
    DestroyDelays delays_;
    std::vector<double> mergeSoundsDue_;
    std::vector<ChainFlight> chainFlights_;
    std::vector<CellEntity*> newlyFilled_;

    // A booster turn's routine.
    BoosterKind boosterKind_ = BoosterKind::None;
    BoosterPhase boosterPhase_ = BoosterPhase::Idle;
    Wait boosterWait_;
    std::vector<CellEntity*> boosterCells_;
    std::vector<TileEntity*> liftedTiles_;
    std::size_t boosterIndex_ = 0;
    float boosterPitch_ = 1;
    float boosterDuration_ = 0;
    bool boosterRocketAnimation_ = false;

    std::vector<std::unique_ptr<RocketHit>> rocketHits_;

    std::optional<double> completionDueAt_;

    // Last, so it is the first to go.
    engine::Object lifetime_;
};

}  // namespace game
