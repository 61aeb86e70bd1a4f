#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/scene_table.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/records/adjustable_date_time.h"
#include "game/state/game_data.h"

namespace test {

// The app's scenes with the lobby entered from code, played with the pointer.
class LobbyFixture : public LevelSceneFixture {
  protected:
    // Loads the lobby (again) and waits for the new one's first frame.
    void EnterLobby() {
        const engine::Handle<game::LobbyManager> before = game::LobbyManager::Instance();
        engine().LoadScene(static_cast<int>(game::SceneIndex::Lobby));
        ASSERT_TRUE(runner().RunUntil(
            [&] { return game::LobbyManager::Instance() != nullptr && before.Get() == nullptr; }, 60));
        runner().Step();
    }
    // Lives on, at `lives` of them, the next one a whole period away.
    static void SetLives(int lives) {
        game::LivesData& data = game::GameData::Inst().GetLivesData();
        data.Replenish(0, game::AdjustableDateTime::UtcNow());
        data.Set(lives);
    }
    // The publisher events since boot whose name is one of `names`, as "name json".
    [[nodiscard]] std::vector<std::string> Sent(const std::vector<std::string>& names) const {
        std::vector<std::string> found;
        for (const auto& call : PublisherCalls()) {
            const std::string name = call.value("name", "");
            for (const auto& wanted : names) {
                if (name == wanted) {
                    found.push_back(name + " " + call.value("json", ""));
                }
            }
        }
        return found;
    }
};

}  // namespace test
