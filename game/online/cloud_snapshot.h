#pragma once

#include <optional>
#include <string>

#include "engine/date_time.h"
#include "platform/cloud_types.h"

namespace game {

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

    // The snapshot's save date; nullopt when there is no "SaveDate" (no cloud save exists).
    // Throws std::runtime_error for a date that is not one.
    static std::optional<engine::DateTime> SaveDate(const platform::CloudItems& items);
    // Far above any real progress; the level number derived from an item stays in range.
    static constexpr int MaxItemValue = 1'000'000'000;

    // An item as a whole number from 0 to MaxItemValue, `fallback` when missing. Throws std::runtime_error
    // for anything else: outside values are checked before any of them is used.
    static int IntOr(const platform::CloudItems& items, const char* key, int fallback);

    // Checks every value, then applies them in the table's order; answers whether anything
    // changed. Throws std::runtime_error, having changed nothing, when a value is not valid.
    static bool Apply(const platform::CloudItems& items);

    static std::string EncodeDate(engine::DateTime utc);
};

}  // namespace game
