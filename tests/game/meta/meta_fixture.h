#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/state/challenge_event_data.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/state/state_fixture.h"
#include "support/host_test_support.h"

namespace test {

// Game state tests that also read the analytics the meta game sends and can end the process as
// if it were killed at a chosen moment.
class MetaTest : public StateTest {
  protected:
    MetaTest() { ResetProcessValues(); }
    ~MetaTest() override { ResetProcessValues(); }

    // The events' news between scenes lives for the process; each test starts without it.
    static void ResetProcessValues() {
        game::LavaEventUtil::ResetForTests();
        game::ChallengeEventData::ChallengeModeForNextLaunch.reset();
    }

    // Keeps the store's file as it stands on disk now: what a process killed at this moment would
    // leave behind (writes not yet saved are not in it).
    void SnapshotDisk() {
        std::filesystem::remove_all(snapshot_.Path());
        std::filesystem::create_directories(snapshot_.Path());
        for (const char* suffix : {"", "-wal"}) {
            const std::filesystem::path file = env_.data() / (std::string("prefs.sqlite") + suffix);
            if (std::filesystem::exists(file)) {
                std::filesystem::copy_file(file, snapshot_.Path() / file.filename());
            }
        }
        snapshotTaken_ = true;
    }

    // Ends this process without letting it save anything more and starts a new one on the store
    // of the last snapshot.
    void RelaunchFromSnapshot(std::optional<std::string> gameConfig) {
        ASSERT_TRUE(snapshotTaken_);
        ResetGameState();
        platform::Shutdown();
        runner_.reset();
        KitEnvironment::Reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(env_.data() / (std::string("prefs.sqlite") + suffix));
        }
        for (const auto& entry : std::filesystem::directory_iterator(snapshot_.Path())) {
            std::filesystem::copy_file(entry.path(), env_.data() / entry.path().filename());
        }
        Start();
        BootWith(std::move(gameConfig));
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

    static int Hammers() {
        return game::GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer).GetAmount();
    }
    static int Shuffles() {
        return game::GameData::Inst()
            .GetBoostersData()
            .GetBoosterData(game::BoosterType::Shuffle)
            .GetAmount();
    }
    static int Coins() { return game::GameData::Inst().GetCoins(); }

  private:
    host_test::TempDir snapshot_;
    bool snapshotTaken_ = false;
};

}  // namespace test
