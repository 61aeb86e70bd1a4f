/*
 * Checks the records that GameData keeps for a player (settings, win streak, skills, booster
 * stock) and where the booster set-up comes from. Each test boots the game with a JSON config. The
 * first four take a record from GameData::Inst(), change it, and compare its getters with the
 * stored prefs, the log or the analytics events. The last two build their own BoostersData
 * instead, so that it picks up the booster config present at that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/custom_events.h"
#include "game/state/game_data.h"
#include "game/state/player_records.h"
#include "game/state/state_fixture.h"

namespace {

using game::BoosterType;
using game::GameData;
using game::ZarnCustomAnalyticsEventPrepared;

class PlayerRecordsTest : public test::StateTest {
  protected:
    // The result holds plain pointers to the events found through analytics_, not copies, so it
    // must not outlive them. An empty vector means that no add was tracked.
    [[nodiscard]] std::vector<const ZarnCustomAnalyticsEventPrepared*> BoosterAddedEvents() const {
        std::vector<const ZarnCustomAnalyticsEventPrepared*> found;
        for (const auto* e : analytics_->Of<ZarnCustomAnalyticsEventPrepared>()) {
            if (e->EventName == "booster_added") {
                found.push_back(e);
            }
        }
        return found;
    }
};

TEST_F(PlayerRecordsTest, SettingsToggleAndPersist) {
    BootWith("{}");
    game::SettingsData& settings = GameData::Inst().GetSettings();
    int soundEvents = 0;
    settings.OnSoundChanged().Add([&](bool) { ++soundEvents; });
    settings.ToggleSound();
    EXPECT_FALSE(settings.IsSoundOn());
    EXPECT_EQ(soundEvents, 1);
    // Sound starts on, so one toggle stores 0. The fallback of -1 tells a stored 0 from a key that
    // was never written.
    EXPECT_EQ(engine().prefs().GetInt("SettingsSoundOn", -1), 0);
    settings.ToggleHaptic();
    settings.ToggleHaptic();
    EXPECT_TRUE(settings.IsHapticOn());
}

TEST_F(PlayerRecordsTest, TheWinStreakLevelIsClampedButTheCountIsNot) {
    BootWith("{}");
    game::WinstreakData& streak = GameData::Inst().GetWinstreakData();
    // Each pair is the wins so far and the expected level. The level is the count capped at 3, so
    // the fourth and fifth wins still give 3 while the unclamped count goes on to 5.
    const std::vector<std::pair<int, int>> levelAfterWins = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}};
    for (const auto& [wins, level] : levelAfterWins) {
        streak.LevelWon();
        EXPECT_EQ(streak.GetWinStreakLevel(), level) << wins << " wins";
        EXPECT_EQ(streak.IsMaxWinStreakReached(), level == 3) << wins << " wins";
    }
    EXPECT_EQ(streak.GetWinStreakLevelUnclampedForAnalytics(), 5);
    EXPECT_FALSE(streak.ForceSetWinStreak(-1));
    EXPECT_EQ(streak.GetWinStreakLevelUnclampedForAnalytics(), 5);
    streak.ResetWinStreak();
    EXPECT_EQ(streak.GetWinStreakLevel(), 0);
}

TEST_F(PlayerRecordsTest, SkillsCountOnlyOnceUnlocked) {
    BootWith(R"({"skillsFromLevel": 4})");
    GameData& data = GameData::Inst();
    data.GetSkillsData().LevelWon();
    EXPECT_EQ(data.GetSkillsData().GetSkillLevelUnclamped(), 0) << "level 1 is before skills";
    // The index is zero-based: index 3 is level number 4, where skillsFromLevel 4 unlocks skills.
    // The earlier win at level 1 is not credited afterwards, so the next win gives 1.
    data.SetCurrentLevelIndex(3);
    EXPECT_TRUE(data.GetSkillsData().IsUnlocked());
    data.GetSkillsData().LevelWon();
    EXPECT_EQ(data.GetSkillsData().GetSkillLevelUnclamped(), 1);
}

TEST_F(PlayerRecordsTest, BoosterStockRefusesAnEmptyUseAndTracksOnlyRealAdds) {
    BootWith("{}");
    game::BoosterData& hammer = GameData::Inst().GetBoostersData().GetBoosterData(BoosterType::Hammer);
    EXPECT_EQ(hammer.GetSeedForRandom(), 7301);

    // A use takes one from the stock. From 0 that would be -1, which is refused with false and an
    // error, and the stock stays 0.
    EXPECT_FALSE(hammer.UseBooster());
    EXPECT_EQ(hammer.GetAmount(), 0);
    EXPECT_TRUE(
        Logged(engine::LogType::Error, "Attempt to set negative value | Key: BoosterHammer | Value: -1"));

    // Adding 0 counts as success although nothing changes. Then 0 + 3 gives 3, 3 - 5 would give -2
    // and is refused, and one use leaves 2.
    EXPECT_TRUE(hammer.AddBoosters(0, "soft"));
    EXPECT_TRUE(BoosterAddedEvents().empty()) << "nothing was written";
    EXPECT_TRUE(hammer.AddBoosters(3, "rewarded"));
    EXPECT_FALSE(hammer.AddBoosters(-5, "CloudSave"));
    EXPECT_EQ(hammer.GetAmount(), 3);
    EXPECT_TRUE(hammer.UseBooster());
    EXPECT_EQ(engine().prefs().GetInt("BoosterHammer"), 2);

    const auto added = BoosterAddedEvents();
    // Of the five stock calls above only the add of 3 is tracked. The size is asserted, not just
    // expected, because added[0] is read next.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(game::ZarnCustomAnalyticsEventHandler::DictionaryToJson(added[0]->Parameters),
              R"({"level":1,"coins":0,"moves_made":0,"win_streak_level":0,"lava_event_active":"False",)"
              R"("booster_type":"Hammer","amount":3,"source":"rewarded"})");
}

TEST_F(PlayerRecordsTest, TheNewestBoostersConfigWinsAndDuplicatesAreSkipped) {
    BootWith("{}");
    auto& first = engine().CreateGameObject("Boosters A").AddComponent<game::BoostersConfig>();
    EXPECT_EQ(game::BoostersConfig::Inst(), &first);
    auto& second = engine().CreateGameObject("Boosters B").AddComponent<game::BoostersConfig>();
    EXPECT_EQ(game::BoostersConfig::Inst(), &second);
    // The handle is taken while the first object is still alive and turns false once it is
    // destroyed. After the Step the reference first must not be used.
    const engine::Handle<game::BoostersConfig> firstHandle(&first);
    runner().Step();
    EXPECT_FALSE(firstHandle) << "the earlier object is destroyed";

    // The configs are filled in before BoostersData is built from them. Both entries name Shuffle
    // and the earlier one wins, hence seed 1 and not 2.
    second.configs = {{BoosterType::Shuffle, "Mix", 1, "a"}, {BoosterType::Shuffle, "Other", 2, "b"}};
    game::BoostersData boosters;
    ASSERT_EQ(boosters.GetAllBoosters().size(), 1u);
    EXPECT_EQ(boosters.GetBoosterData(BoosterType::Shuffle).GetSeedForRandom(), 1);
    EXPECT_TRUE(Logged(engine::LogType::Error, "A second booster config for Shuffle is ignored"));
    EXPECT_THROW((void)boosters.GetBoosterData(BoosterType::Hammer), std::out_of_range);
}

TEST_F(PlayerRecordsTest, WithoutABoostersConfigTheShippedSetUpIsUsed) {
    // With no config component in the scene the boosters come from this JSON file. Its single
    // entry with seed 9 cannot be mistaken for the built-in pair.
    std::filesystem::create_directories(env_.resources() / "Settings");
    env_.Write("Settings/BoostersConfig.json",
               R"({"configs": [{"Type": 1, "PrefKey": "Sh", "SeedForRandom": 9, "ButtonSprite": "s"}]})");
    BootWith("{}");
    game::BoostersData boosters;
    EXPECT_TRUE(Logged(engine::LogType::Error, "No BoostersConfig in the scene"));
    ASSERT_EQ(boosters.GetAllBoosters().size(), 1u);
    EXPECT_EQ(boosters.GetAllBoosters()[0]->GetSeedForRandom(), 9);

    // With the file gone the loader falls back once more, to two built-in entries. An earlier load
    // in the same process does not stick.
    env_.Remove("Settings/BoostersConfig.json");
    EXPECT_EQ(game::BoostersConfig::LoadShippedConfigs().size(), 2u) << "the built-in pair";
}

}  // namespace
