/*
 * Stores an int and a string preference through one engine, then reads them back through a second
 * engine that uses the same data directory.
 */
#include <gtest/gtest.h>

#include "engine/player_prefs.h"
#include "support/engine_fixture.h"
#include "support/host_test_support.h"

namespace {

TEST(PlayerPrefsTest, AValueSurvivesARestartOfTheEngineAndPauseSaves) {
    host_test::TempDir dir;
    engine::EngineOptions options;
    options.dataDir = dir.Path();
    options.echoLogToConsole = false;
    {
        // Lives in its own block so that this engine is destroyed before the next one opens the
        // directory.
        engine::HeadlessRunner runner(options);
        engine::PlayerPrefs::SetInt("LevelIndex", 12);
        engine::PlayerPrefs::SetString("PlayerName", "Vevor");
        runner.engine().SetApplicationPause(true);  // saves
    }
    engine::HeadlessRunner runner(options);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelIndex"), 12);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName"), "Vevor");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Missing"));
}

}  // namespace
