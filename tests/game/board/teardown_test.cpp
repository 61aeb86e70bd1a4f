#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/board/rocket_target_search_util.h"
#include "game/board/sliced_blomp_entity.h"
#include "support/board_session.h"
#include "support/snake_level.h"

namespace {

using game::BoardController;
using game::GameState;
using game::GridPos;
using test::BoardLevelText;
using test::BoardSession;

void Arm(BoardSession& s) {
    test::ArmSnakeRockets(s.controller());
}

// What the player or the game does on a frame; `scene` stands for an object of the level scene.
using Move = std::function<void(BoardSession& s, const engine::Object& scene)>;

// A figure dragged from its slot and let go over `cell`, over 26 frames from `frame` on.
void Drop(std::vector<std::pair<int, Move>>& moves, int frame, int slot, GridPos cell) {
    moves.emplace_back(frame, [slot](BoardSession& s, const engine::Object&) {
        s.controller().OnTouchDown(s.FigurePoint(slot));
    });
    moves.emplace_back(frame + 24, [slot, cell](BoardSession& s, const engine::Object&) {
        s.controller().OnDrag(s.DropPoint(slot, cell));
        s.controller().OnTouchUp();
    });
}

// One busy stretch of play: the level, what is set up before it, and what happens on which
// frame. It ends when the board has nothing left to do.
struct Stretch {
    const char* name;
    BoardLevelText level;
    std::function<void(BoardSession&)> prepare;
    std::vector<std::pair<int, Move>> moves;
};

// What the board holds and has in flight, in counts, and when it next has something to do. A
// frame that changes none of it leaves the level as the frame before it did, bar where pieces
// stand.
std::vector<double> InFlight(BoardSession& s) {
    const BoardController& c = s.controller();
    const game::BoardEffects& effects = c.Effects();
    const game::BoardEntity& board = s.board();
    return {static_cast<double>(effects.Attachments().size()),
            static_cast<double>(effects.Rockets().size()),
            static_cast<double>(effects.Slices().size()),
            static_cast<double>(effects.TargetParts().size()),
            static_cast<double>(c.ChainFlights().size()),
            static_cast<double>(c.QueuedFigures()),
            static_cast<double>(c.GetTurnAnimationBlockersAmount()),
            static_cast<double>(board.TileCount()),
            static_cast<double>(board.TilesInReinit().size()),
            static_cast<double>(board.PlacingFigures().size()),
            static_cast<double>(board.DetachedBlomps().size()),
            static_cast<double>(s.session().State),
            c.NextDueTime().value_or(-1)};
}

struct Played {
    // The frames after which the level was not as after the frame before.
    std::vector<int> eventful;
    // Seen at some frame.
    bool rocketsFlew = false;
    bool tilesRelaidOut = false;
};

// Plays `run` for `frames` frames (to its end when none), then leaves the level as the scene does:
// its other objects go, then the turn engine, then the board with everything still on it or in
// flight.
Played PlayAndLeave(const Stretch& run, std::optional<int> frames) {
    BoardSession::Options options;
    options.settings.enableRocketsFromLevelNumber = 1;
    auto s = std::make_unique<BoardSession>(BoardSession::Parse(run.level.Text()), options);
    // Collected parts fly to a counter above the board.
    s->controller().SetTargetPointFinder([](int) { return std::optional<engine::Vector2>({0, 6}); });
    auto scene = std::make_unique<engine::Object>();
    if (run.prepare) {
        run.prepare(*s);
    }
    int lastMove = 0;
    for (const auto& [at, move] : run.moves) {
        lastMove = std::max(lastMove, at);
    }
    Played played;
    std::vector<double> before = InFlight(*s);
    for (int frame = 0;; ++frame) {
        const bool busy = frame <= lastMove || s->controller().HasFigureInProcess() ||
                          s->controller().NextDueTime().has_value();
        if (frames ? frame >= *frames : !busy) {
            break;
        }
        bool moved = false;
        for (const auto& [at, move] : run.moves) {
            if (at == frame) {
                move(*s, *scene);
                moved = true;
            }
        }
        s->Step();
        std::vector<double> after = InFlight(*s);
        if (moved || after != before) {
            played.eventful.push_back(frame);
        }
        before = std::move(after);
        const game::BoardEffects& effects = s->controller().Effects();
        played.rocketsFlew |= !effects.Attachments().empty() || !effects.Rockets().empty();
        played.tilesRelaidOut |= !s->board().TilesInReinit().empty();
    }
    scene.reset();
    s.reset();
    return played;
}

std::vector<Stretch> Stretches() {
    std::vector<Stretch> runs;
    {
        // A long cascade with rockets lifting off, pieces flying to the chains, and a second
        // figure landing meanwhile, which waits in the queue.
        Stretch run{"ACascadeWithRocketsChainFlightsSlicesAndAQueuedFigure", test::SnakeLevel(), Arm, {}};
        Drop(run.moves, 0, 0, {0, 0});
        Drop(run.moves, 40, 1, {2, 3});
        // Slices over a tile of the snake: one vanishes and sends its piece to the counter, the
        // others stay with the tile until it goes.
        run.moves.emplace_back(30, [](BoardSession& s, const engine::Object& scene) {
            BoardController& board = s.controller();
            game::TileEntity& tile = *s.State(3, 2).GetTile();
            std::vector<game::SlicedBlompEntity*> slices;
            for (const auto& [id, size] : {std::pair{0, 1.0f}, {2, 0.6f}, {4, 0.3f}}) {
                auto& slice = board.Effects().KeepSlice(std::make_unique<game::SlicedBlompEntity>(board));
                slice.Init(tile, id, static_cast<int>(slices.size()), size);
                slices.push_back(&slice);
            }
            slices[0]->DestroyAnimation(0.4f, 0, scene);
            slices[1]->ChangeTo(0, 1.0f, 0.1f, 0.5f);
        });
        runs.push_back(std::move(run));
    }
    {
        // The hammer on a tile with rockets: they fly off and their hits cascade.
        Stretch run{"ABombBoosterUnderWay", test::SnakeLevel(), Arm, {}};
        run.moves.emplace_back(0, [](BoardSession& s, const engine::Object&) {
            s.session().SetGameState(GameState::TurnAnimation);
            game::CellEntity* cells[] = {&s.Cell(2, 0)};
            s.controller().ProcessBombBooster(cells, 0, true, 0.1f);
        });
        runs.push_back(std::move(run));
    }
    {
        // The shuffle lifts every tile, deals them again and lets them merge.
        Stretch run{"AShuffleUnderWay", test::SnakeLevel(), Arm, {}};
        run.moves.emplace_back(0, [](BoardSession& s, const engine::Object&) {
            s.session().SetGameState(GameState::TurnAnimation);
            s.controller().ProcessShuffleBooster();
        });
        runs.push_back(std::move(run));
    }
    {
        // A logic tile swaps two tiles of the snake, holding both while it acts; each then meets
        // a part of its colour and the snake runs from there. A figure dropped meanwhile waits.
        Stretch run{"ALogicTileActing",
                    test::SnakeLevel(),
                    [](BoardSession& s) {
                        auto& slot = s.board().GetTilesPickupArea().GetActiveSlots()[0];
                        auto tile = std::make_unique<game::MovableLogicTileEntity>(s.board());
                        tile->Init(game::LogicTileType::ShiftUp, {});
                        tile->SetHome(s.board().GetTilesPickupArea().SlotWorldPos(slot));
                        slot.SetMovableTile(std::move(tile));
                        Arm(s);
                    },
                    {}};
        run.moves.emplace_back(0, [](BoardSession& s, const engine::Object&) {
            const engine::Vector3 home =
                s.board().GetTilesPickupArea().GetActiveSlots()[0].GetMovableTile()->WorldPositionAt(s.Now());
            s.controller().OnTouchDown({home.x, home.y});
        });
        run.moves.emplace_back(20, [](BoardSession& s, const engine::Object&) {
            const engine::Vector2 over = s.CellPoint({1, 0});
            s.controller().OnDrag({over.x, over.y - BoardController::TileDragOffsetY});
        });
        run.moves.emplace_back(21,
                               [](BoardSession& s, const engine::Object&) { s.controller().OnTouchUp(); });
        Drop(run.moves, 24, 1, {0, 3});
        runs.push_back(std::move(run));
    }
    {
        // Rockets launched at the board from outside it, as the streak and the rockets skill do.
        Stretch run{"RocketsLaunchedFromOutside", test::SnakeLevel(), {}, {}};
        run.moves.emplace_back(0, [](BoardSession& s, const engine::Object&) {
            BoardController& board = s.controller();
            board.RegisterRocketsLaunchTurn();
            for (game::BlompEntity* target :
                 game::RocketTargetSearchUtil::TryFindTargetsForWinstreakRocket(board, 4)) {
                auto rocket = std::make_unique<game::RocketEntity>();
                rocket->Init(board, *target);
                rocket->SetWorldPosition({0, 6, -1.5f});
                board.Effects().KeepRocket(std::move(rocket)).SetFlightState({0, 0.8f, 0});
            }
        });
        run.moves.emplace_back(
            12, [](BoardSession& s, const engine::Object&) { s.controller().TryProcessRocketsLaunchTurn(); });
        runs.push_back(std::move(run));
    }
    return runs;
}

class TeardownTest : public ::testing::TestWithParam<Stretch> {};

TEST_P(TeardownTest, LeavingAfterAnyFrameCallsNothingThatHasGone) {
    const Stretch& run = GetParam();
    const Played played = PlayAndLeave(run, std::nullopt);
    ASSERT_TRUE(played.rocketsFlew);
    ASSERT_TRUE(played.tilesRelaidOut);
    ASSERT_GT(played.eventful.back(), 120) << "nothing stays in flight long";
    for (const int frame : played.eventful) {
        SCOPED_TRACE(frame);
        PlayAndLeave(run, frame + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TeardownTest, ::testing::ValuesIn(Stretches()),
                         [](const ::testing::TestParamInfo<Stretch>& info) { return info.param.name; });

}  // namespace
