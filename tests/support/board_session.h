#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "game/board/board_clock.h"
#include "game/board/board_controller.h"
#include "game/board/board_entity.h"
#include "game/board/level_flow.h"
#include "game/board/movable_tile_entity.h"
#include "game/board/session_data.h"
#include "game/level_ui/game_mode_host.h"
#include "game/level_ui/game_mode_normal.h"
#include "game/level_ui/skill.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/random_source.h"

namespace test {

// A random source that always answers the same: 1 keeps good tiles away (their chance draw
// must come in at or under the chance).
class FixedRandom final : public game::RandomSource {
  public:
    explicit FixedRandom(float value = 1) : value_(value) {}
    float Value() override { return value_; }
    int Range(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }

  private:
    float value_;
};

class TestSkill final : public game::Skill {
  public:
    explicit TestSkill(int interval) { movesInterval = interval; }
    [[nodiscard]] game::SkillKind Kind() const override { return game::SkillKind::Hammer; }
    void Activate() override { ++activations; }
    int activations = 0;
};

// The level flow as the game manager plays it, without the scene: the states it sets, and a
// record of what the board asked. A board holder keeps it by handle, as it does the manager.
class StubLevelFlow final : public game::ILevelFlow, public engine::Object {
  public:
    bool ProcessAndAllowGameplay() override {
        if (!session->IsGameplayStarted()) {
            session->SetGameplayStarted(0, false);
        }
        return true;
    }
    void LevelCompleted() override {
        ++levelsCompleted;
        session->SetGameState(game::GameState::LevelCompleted);
    }
    void LevelCompletionAnimationFinished() override { ++completionAnimationsFinished; }
    void OnOutOfSpace() override {
        ++outOfSpace;
        session->SetGameState(game::GameState::OutOfSpace);
    }
    game::Skill* SkillInPlay() override { return skill; }
    void UpdateSkillCooldown(int moves, int total, bool popNumbers) override {
        cooldowns.push_back({moves, total, popNumbers});
    }
    game::GameModeController& GetGameModeController() override { return *mode; }
    void SetBoosterPanelHidden(bool hidden) override { boosterPanelHidden = hidden; }
    void OnFrozenBlockCounted() override { ++frozenBlocksCounted; }
    void OnTargetPartArrived(int colorId) override { targetPartsArrived.push_back(colorId); }
    void Haptic(game::HapticKind /*kind*/) override { ++haptics; }
    [[nodiscard]] int ShuffleBoosterSeed() const override { return shuffleSeed; }
    [[nodiscard]] int PlayerLevelNumber() const override { return playerLevel; }
    [[nodiscard]] bool WinStreakEnabled() const override { return winStreakEnabled; }
    [[nodiscard]] bool DoubleRocketsEnabled() const override { return doubleRockets; }
    void DoubleRocketSpawned(game::RocketGroup& group, bool withSpawnAnimation) override {
        doubleRocketsSpawned.push_back({&group, withSpawnAnimation});
    }
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onResult) override {
        rewardedAsked.push_back(placement);
        pendingRewarded.push_back(std::move(onResult));
    }
    [[nodiscard]] bool IsRewardedAdAvailable() const override { return rewardedReady; }

    struct Cooldown {
        int moves;
        int total;
        bool pop;
        bool operator==(const Cooldown&) const = default;
    };

    game::SessionData* session = nullptr;
    game::GameModeController* mode = nullptr;
    game::Skill* skill = nullptr;
    int levelsCompleted = 0;
    int completionAnimationsFinished = 0;
    int outOfSpace = 0;
    int frozenBlocksCounted = 0;
    // Colour ids of the pieces that reached their counter, in order.
    std::vector<int> targetPartsArrived;
    int haptics = 0;
    int shuffleSeed = 0;
    int playerLevel = 1;
    bool winStreakEnabled = false;
    bool doubleRockets = false;
    struct SpawnedDouble {
        game::RocketGroup* group;
        bool withSpawnAnimation;
    };
    std::vector<SpawnedDouble> doubleRocketsSpawned;
    bool rewardedReady = false;
    std::vector<std::string> rewardedAsked;
    // Answers of the rewarded ads asked for, in order, for the test to give.
    std::vector<std::function<void(bool)>> pendingRewarded;
    bool boosterPanelHidden = false;
    std::vector<Cooldown> cooldowns;
};

// One level on the real board and turn engine, on a clock of its own: figures are dropped with
// touches on the board plane, and time jumps from one due moment to the next (or steps in frames).
class BoardSession final : public game::GameModeHost {
  public:
    struct Options {
        game::BoardSettings settings;
        int levelIndex = 0;
        // The player's level number the combo rockets and holes read.
        int playerLevel = 1;
        // Read by the tray's first fill.
        bool winStreakEnabled = false;
        bool doubleRockets = false;
        int doubleFigureSpawnCooldown = 0;
        game::GoodTileSettings goodTiles;
        game::RandomSource* random = nullptr;  // none: good tiles never come
    };

    explicit BoardSession(game::LevelInfo level) : BoardSession(std::move(level), Options{}) {}
    BoardSession(game::LevelInfo level, Options options)
        : level_(std::move(level)),
          board_(&clock_),
          controller_(board_, flow_, options.settings),
          mode_(options.levelIndex),
          session_(std::make_shared<game::SessionData>()) {
        flow_.session = session_.get();
        flow_.mode = &mode_;
        flow_.playerLevel = options.playerLevel;
        flow_.winStreakEnabled = options.winStreakEnabled;
        flow_.doubleRockets = options.doubleRockets;
        mode_.Bind(*this);
        controller_.SetRandomSource(&look_);
        game::TrayContext tray;
        tray.mode = &mode_;
        tray.session = session_.get();
        tray.doubleFigureSpawnCooldown = options.doubleFigureSpawnCooldown;
        tray.goodTiles = options.goodTiles;
        tray.random = options.random != nullptr ? options.random : &noGoodTiles_;
        board_.PrepareForLevel(level_, tray);
        controller_.PrepareForLevel(session_, level_);
        prepared_ = true;
    }

    static game::LevelInfo Parse(std::string_view text) {
        return game::LevelInfoParser::ParseLevelInfo({"Test", text}, 1);
    }

    // GameModeHost.
    game::LevelInfo& CurrentLevelInfo() override { return level_; }
    [[nodiscard]] const game::LevelCompletionWatcher* Watcher() const override {
        return prepared_ ? &const_cast<game::BoardController&>(controller_).GetLevelCompletionWatcher()
                         : nullptr;
    }
    game::BoardController* Board() override { return prepared_ ? &controller_ : nullptr; }
    game::LevelComplexityController& GetLevelComplexityController() override {
        throw std::logic_error("unused");
    }
    game::DynamicComplexityController& GetDynamicComplexityController() override {
        throw std::logic_error("unused");
    }
    void TryShowTutorAndHint(bool /*isFirstLevel*/) override {}

    game::ManualBoardClock& clock() { return clock_; }
    game::BoardEntity& board() { return board_; }
    game::BoardController& controller() { return controller_; }
    game::SessionData& session() { return *session_; }
    StubLevelFlow& flow() { return flow_; }
    game::LevelInfo& level() { return level_; }
    [[nodiscard]] double Now() const { return clock_.Now(); }

    game::CellEntity& Cell(int x, int y) { return *board_.TryGetCell(x, y); }
    game::CellState& State(int x, int y) { return Cell(x, y).GetState(); }
    game::MovableTileEntity* Figure(int slot) {
        return dynamic_cast<game::MovableTileEntity*>(
            board_.GetTilesPickupArea().GetActiveSlots()[static_cast<std::size_t>(slot)].GetMovableTile());
    }
    // A figure of the test's choosing in a tray slot, as the tray would hold it.
    game::MovableTileEntity& PutFigure(int slot, const game::MovableTileEntityInfo& info) {
        auto& target = board_.GetTilesPickupArea().GetActiveSlots()[static_cast<std::size_t>(slot)];
        auto figure = std::make_unique<game::MovableTileEntity>(board_);
        figure->Init(info);
        figure->SetHome(board_.GetTilesPickupArea().SlotWorldPos(target));
        game::MovableTileEntity& placed = *figure;
        target.SetMovableTile(std::move(figure));
        return placed;
    }
    [[nodiscard]] engine::Vector2 CellPoint(game::GridPos cell) const {
        const engine::Vector3 p = board_.CellWorldPos(cell);
        return {p.x, p.y};
    }
    engine::Vector2 FigurePoint(int slot) {
        const engine::Vector3 p = Figure(slot)->WorldPositionAt(Now());
        return {p.x, p.y};
    }
    // Where the finger goes for the figure's first tile to come over `cell`, once the figure has
    // shrunk and floats above the finger (touched at its centre).
    engine::Vector2 DropPoint(int slot, game::GridPos cell) {
        const game::MovableTileEntity& figure = *Figure(slot);
        const engine::Vector3 local = figure.GetTileEntities().front().TileEntity->LocalPosition().to;
        const engine::Vector2 target = CellPoint(cell);
        const float scale = game::MovableTileEntity::kPickUpScale;
        return {target.x - local.x * scale,
                target.y - local.y * scale - game::BoardController::TileDragOffsetY};
    }

    // Called after every tick of the board, however the clock moves.
    void SetTickObserver(std::function<void()> observer) { tickObserver_ = std::move(observer); }

    // One frame of `seconds`: the clock moves, then the board ticks.
    void Step(double seconds = 1.0 / 60) {
        clock_.Advance(seconds);
        Tick();
    }
    void StepFor(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            Step();
        }
    }
    // Jumps from one due moment to the next until nothing waits (or `maxSeconds` pass).
    void RunUntilIdle(double maxSeconds = 120) {
        const double end = Now() + maxSeconds;
        for (int guard = 0; guard < 100000 && Now() < end; ++guard) {
            const auto due = controller_.NextDueTime();
            if (!due) {
                return;
            }
            if (*due > end) {
                clock_.Set(end);
                Tick();
                return;
            }
            clock_.Set(std::max(*due, Now()));
            Tick();
        }
    }

    // A whole drag: down on the figure, held until it floats, over `cell` (give or take a
    // nudge), up.
    void Drop(int slot, game::GridPos cell, bool settle = true, engine::Vector2 nudge = {}) {
        const engine::Vector2 down = FigurePoint(slot);
        const engine::Vector2 over = DropPoint(slot, cell) + nudge;
        controller_.OnTouchDown(down);
        StepFor(0.4);
        controller_.OnDrag(over);
        controller_.OnTouchUp();
        if (settle) {
            RunUntilIdle();
        }
    }

  private:
    void Tick() {
        controller_.Tick();
        if (tickObserver_) {
            tickObserver_();
        }
    }

    game::ManualBoardClock clock_;
    game::LevelInfo level_;
    StubLevelFlow flow_;
    game::BoardEntity board_;
    game::BoardController controller_;
    game::GameModeControllerNormal mode_;
    std::shared_ptr<game::SessionData> session_;
    FixedRandom noGoodTiles_{1};
    FixedRandom look_{0.5f};
    bool prepared_ = false;
    std::function<void()> tickObserver_;
};

}  // namespace test
