#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/json.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/board/board_holder.h"
#include "game/board/movable_tile_entity.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/universal_tutor.h"
#include "game/meta/iap_manager.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"
#include "service_kit/core/zarn_kit.h"

namespace test {

// A 4 x 3 board: two 0s with a gap between them at (1, 1), a 1 at (3, 1). The figures are a 0,
// then a 1, then a 5. Three 0s and two 1s win: a drop of the 0 at (1, 1) and of the 1 at (3, 2).
inline constexpr std::string_view kSmallLevel = R"(#Board
0,0,0,0
0_1,0,0_2,0_3
0,0,0,0
#BoardTiles
1
0

2
0

3
1
#ForcedTiles
0

1

5
#Targets
0=3
1=2
#Settings
MaxColors=6
Seed=7
)";

// A 2 x 2 board half full, and figures of colours that never merge there.
inline constexpr std::string_view kCrampedLevel = R"(#Board
0,0_1
0,0_2
#BoardTiles
1
2

2
2
#ForcedTiles
3

4

5

3
#Targets
0=3
#Settings
MaxColors=6
Seed=7
)";

// An empty 2 x 2 board and a long run of single 1s and 2s: laid as a checkerboard they never
// merge, so every four drops fill the board and the tray's next figures find no room. Its target
// colour never comes.
inline constexpr std::string_view kFillLevel = R"(#Board
0,0
0,0
#ForcedTiles
1

2

2

1

1

2

2

1

1

2

2

1

1

2

2

1

1

2

2

1

1

2

2

1
#Targets
0=3
#Settings
MaxColors=6
Seed=7
)";

// The app's scenes as it loads them, played with the pointer and the keys only. Only the levels
// are the designers' debug override; everything else is the game's own.
class LevelSceneFixture : public StateTest {
  protected:
    LevelSceneFixture() {
        game::BackButtonHandler::ResetForTests();
        game::LobbyUiManager::ResetForTests();
    }

    void SetUpScenes(std::optional<std::string> gameConfig = std::nullopt) {
        BootWith(std::move(gameConfig));
        engine().SetBuildTable(game::BuildSceneTable());
    }

    // On the shipped configuration, with the store ready and the game's purchase handlers in it.
    void SetUpScenesWithTheStore() {
        const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) +
                                                 "/GameConfig_blomp-vevor_0.1.0.json");
        const engine::Json game = engine::Json::parse(text.value_or("{}"))["game_config"];
        BootWith(game.dump(), std::make_shared<kit::RemoteGameConfig>(
                                  engine::ReadJson<kit::RemoteGameConfig>(game, "shipped")));
        engine().SetBuildTable(game::BuildSceneTable());
        ASSERT_TRUE(runner().RunUntil([] { return kit::ZarnKit::IAP().IsReady(); }, 30));
        game::IAPManager::Initialize();
    }

    // Loads the level scene with `level` in it.
    game::GameManager& Load(std::string_view level) {
        engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
        return AwaitLevel(level);
    }

    // Waits for the next level scene the game loads by itself, and plays `level` in it.
    game::GameManager& AwaitLevel(std::string_view level, int maxFrames = 600) {
        return AwaitLevelWith(
            [level](game::GameManager& manager) { manager.debugLevel = std::string(level); }, maxFrames);
    }
    // The same with the designer overrides `prepare` sets on the manager before its level starts.
    game::GameManager& AwaitLevelWith(const std::function<void(game::GameManager&)>& prepare,
                                      int maxFrames = 600) {
        game::GameManager* started = nullptr;
        const bool found = runner().RunUntil(
            [&] {
                game::GameManager* manager = game::GameManager::Instance();
                if (manager != nullptr && !manager->IsLevelStarted()) {
                    prepare(*manager);
                    // These boards are not the first level's: its hand would keep every drop but
                    // one away. The tutorial's own tests keep it.
                    game::UiManager* ui = manager->GetUiManager();
                    if (!firstMoveTutorial && ui != nullptr && ui->universalTutor) {
                        engine().DestroyImmediate(ui->universalTutor->gameObject());
                    }
                    started = manager;
                    return true;
                }
                return false;
            },
            maxFrames);
        EXPECT_TRUE(found) << "no new level scene";
        if (!found) {
            throw std::runtime_error("no new level scene");
        }
        runner().Step();
        EXPECT_TRUE(started->IsLevelStarted());
        return *started;
    }

    [[nodiscard]] engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    game::GameManager& Manager() { return *game::GameManager::Instance(); }
    game::LobbyUiManager& LobbyUi() { return game::LobbyManager::Instance()->GetUiManager(); }
    game::LobbyMainPanel& LobbyPanel() { return *LobbyUi().GetMainPanel(); }
    game::UiManager& Ui() { return *Manager().GetUiManager(); }
    game::BoardController& Board() { return Manager().GetBoardController(); }
    game::SessionData& Session() { return Manager().GetSessionData(); }
    game::CellState& State(int x, int y) { return Board().GetBoard().TryGetCell(x, y)->GetState(); }
    engine::Vector3 CellWorld(game::GridPos cell) { return Board().GetBoard().CellWorldPos(cell); }
    engine::Vector3 SlotWorld(int slot) {
        const auto& tray = Board().GetBoard().GetTilesPickupArea();
        return tray.SlotWorldPos(tray.GetActiveSlots()[static_cast<std::size_t>(slot)]);
    }
    // The colour of the single tile in a tray slot; -1 when the slot is empty.
    int SlotColor(int slot) {
        auto& tray = Board().GetBoard().GetTilesPickupArea();
        auto* figure = dynamic_cast<game::MovableTileEntity*>(
            tray.GetActiveSlots()[static_cast<std::size_t>(slot)].GetMovableTile());
        if (figure == nullptr || figure->GetTileEntities().empty()) {
            return -1;
        }
        return figure->GetTileEntities()[0].TileEntity->GetUniqueBlomps().begin()->first;
    }

    void Pointer(engine::PointerPhase phase, engine::Vector2 at) {
        engine().input().QueuePointer({phase, at});
        runner().Step();
    }
    // Presses on a slot's figure, waits for it to float, and moves the finger so that a single
    // tile hangs over `cell`, in a few frames.
    void Drag(int slot, game::GridPos cell, double hold = 0.4) {
        const engine::Vector2 from = Screen(SlotWorld(slot));
        const engine::Vector3 cellWorld = CellWorld(cell);
        const engine::Vector2 to =
            Screen({cellWorld.x, cellWorld.y - game::BoardController::TileDragOffsetY, 0});
        Pointer(engine::PointerPhase::Down, from);
        runner().Advance(hold);
        for (int i = 1; i <= 6; ++i) {
            Pointer(engine::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 6));
        }
        last_ = to;
    }
    void Release() { Pointer(engine::PointerPhase::Up, last_); }
    // A drop and the turn it starts, to its end.
    void Drop(int slot, game::GridPos cell) {
        Drag(slot, cell);
        Release();
        ASSERT_TRUE(runner().RunUntil(
            [&] {
                return !Board().HasFigureInProcess() && Session().State != game::GameState::TurnAnimation;
            },
            600));
    }
    // Lays the 1s and 2s of kFillLevel as a checkerboard until the board is full: 1s where x + y
    // is even, 2s where it is odd.
    void FillCheckerboard() {
        // A streak's level-start rockets hold the board until they have hit.
        runner().RunUntil(
            [&] {
                return Session().State != game::GameState::TurnAnimation && !Board().HasFigureInProcess();
            },
            300);
        for (int drops = 0; drops < 8 && Session().State == game::GameState::PlayerInput; ++drops) {
            bool dropped = false;
            for (int slot = 0; slot < 2 && !dropped; ++slot) {
                const int color = SlotColor(slot);
                for (const game::GridPos cell : {game::GridPos{0, 0}, {1, 1}, {1, 0}, {0, 1}}) {
                    const bool ownColour = ((cell.x + cell.y) % 2 == 0) == (color == 1);
                    if (color >= 0 && ownColour && State(cell.x, cell.y).IsFree()) {
                        Drop(slot, cell);
                        dropped = true;
                        break;
                    }
                }
            }
            if (!dropped) {
                return;
            }
        }
    }
    // Fills the board, waits for the fail panel to open.
    void FailByFilling() {
        FillCheckerboard();
        ASSERT_EQ(Session().State, game::GameState::OutOfSpace);
        ASSERT_TRUE(runner().RunUntil([&] { return PanelShown(); }, 120));
    }
    bool PanelShown() { return Ui().GetFailPanel()->IsShown(); }

    // A click on an interface button, as a finger gives it.
    void Click(const engine::ui::Button& button) {
        const engine::Rect rect = engine::ui::RectOf(button)->screenRect();
        Pointer(engine::PointerPhase::Down, rect.center());
        Pointer(engine::PointerPhase::Up, rect.center());
    }
    void PressEscape() {
        engine().input().QueueKey(engine::Key::Escape, true);
        runner().Step();
        engine().input().QueueKey(engine::Key::Escape, false);
        runner().Step();
    }

    engine::Vector2 last_;
    // Whether the next levels keep the first level's tutorial.
    bool firstMoveTutorial = false;
};

}  // namespace test
