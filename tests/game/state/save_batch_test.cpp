/*
 * Checks that writes made inside nested save batches are committed to disk only when the outermost
 * batch ends, by starting the game again from copies of the disk taken at chosen moments.
 */
#include <gtest/gtest.h>

#include "game/meta/meta_fixture.h"
#include "game/records/prefs/player_prefs_values.h"
#include "game/records/prefs/save_batch.h"

namespace {

class SaveBatchTest : public test::MetaTest {};

TEST_F(SaveBatchTest, WritesReachTheDiskTogetherWhenTheOutermostBatchEnds) {
    BootWith("{}");
    game::prefs::PlayerPrefsIntValue a("BatchA", 0);
    game::prefs::PlayerPrefsIntValue b("BatchB", 0);
    {
        game::prefs::SaveBatch outer;
        a.SetValue(1);
        {
            game::prefs::SaveBatch inner;
            b.SetValue(2);
        }
        // The inner batch has ended, but the outer one keeps batching active.
        EXPECT_TRUE(game::prefs::SaveBatch::Active());
        SnapshotDisk();  // the inner batch's end saved nothing
    }
    EXPECT_FALSE(game::prefs::SaveBatch::Active());
    EXPECT_EQ(a.GetValue(), 1);
    // The copy dates from inside the outer batch, so neither key is in it, although both were
    // saved later.
    RelaunchFromSnapshot("{}");
    EXPECT_FALSE(engine().prefs().HasKey("BatchA"));
    EXPECT_FALSE(engine().prefs().HasKey("BatchB"));

    {
        game::prefs::SaveBatch batch;
        // These value objects die at the end of their statements; their writes still wait for the
        // batch.
        game::prefs::PlayerPrefsIntValue("BatchA", 0).SetValue(1);
        game::prefs::PlayerPrefsIntValue("BatchB", 0).SetValue(2);
    }
    SnapshotDisk();
    RelaunchFromSnapshot("{}");
    EXPECT_EQ(engine().prefs().GetInt("BatchA"), 1);
    EXPECT_EQ(engine().prefs().GetInt("BatchB"), 2);
}

}  // namespace
