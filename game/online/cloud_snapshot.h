#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/date_time.h"
#include "engine/stored_range.h"
#include "platform/cloud_types.h"

namespace game {

// A snapshot item that is not what it stands for; nothing of the snapshot was applied.
class CloudSnapshotError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The progress the cloud save keeps: level, coins, boosters, win streak, collectible progress,
// three lobby tutorial flags and the save date, one cloud item each.
class CloudSnapshot {
  public:
    static constexpr const char* KeyLevelIndex = "LevelIndex";
    static constexpr const char* KeyCoins = "Coins";
    static constexpr const char* KeyHammers = "Hammers";
    static constexpr const char* KeyShuffles = "Shuffles";
    static constexpr const char* KeyWinstreak = "Winstreak";
    static constexpr const char* KeyCollectStage = "CollectStage";
    static constexpr const char* KeyCollectItems = "CollectItems";
    static constexpr const char* KeySaveDate = "SaveDate";
    // Lobby tutorial flags, stored under the same keys on the device.
    static constexpr const char* TutorialKeys[] = {"FingTutWheel", "FingTutChall", "FingTutLava"};

    // What a save writes: every item from the local state, unlocked, and "SaveDate" (the device
    // clock's UTC now) with `writeLock`, or created afresh when there is none yet.
    static platform::CloudWrites Build(const std::optional<std::string>& writeLock);

    // Every item of a downloaded snapshot, read as the device reads its own store: a number outside
    // the range of the value it restores counts as the nearer end, with one warning naming the item.
    struct Values {
        std::optional<engine::DateTime> saveDate;  // none: no cloud save exists
        int levelIndex = 0;
        int coins = 0;
        int hammers = 2;
        int shuffles = 2;
        int winstreak = 0;
        int collectStage = 0;
        int collectItems = 0;
        std::array<std::optional<int>, std::size(TutorialKeys)> tutorials;

        // The player is to choose: the cloud is behind the device, or it holds progress while the
        // device signs in for the first time.
        [[nodiscard]] bool ConflictsWith(int deviceLevelIndex, bool firstTime) const {
            return levelIndex < deviceLevelIndex || (firstTime && levelIndex > 0);
        }
    };
    // Throws CloudSnapshotError for an item that is not a whole number: every item is checked
    // before any is used.
    static Values Read(const platform::CloudItems& items);

    // Applies the values in the table's order; answers whether anything changed.
    static bool Apply(const Values& cloud);
    // Read, then Apply; nothing is applied when an item is not valid.
    static bool Apply(const platform::CloudItems& items) { return Apply(Read(items)); }

    static std::string EncodeDate(engine::DateTime utc);
};

}  // namespace game
