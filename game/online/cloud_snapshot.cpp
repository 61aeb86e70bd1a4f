/*
 * Translates between the local progress and the text items of the cloud store. Build reads
 * GameData and the tutorial flags into one set of writes; Read turns downloaded items into plain
 * Values, and Apply brings the local state to them. Read touches no game state and throws on the
 * first malformed item, so a caller that finishes Read before Apply never leaves a half-applied
 * snapshot.
 */
#include "game/online/cloud_snapshot.h"

#include <array>
#include <stdexcept>

#include "engine/number_format.h"
#include "engine/player_prefs.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

namespace {

constexpr const char* kSource = "CloudSave";

int Amount(BoosterType type) {
    return GameData::Inst().GetBoostersData().GetBoosterData(type).GetAmount();
}

// Used for storing and for reading the tutorial flags, so both sides agree on 0 and 1.
constexpr engine::IntRange kFlag{0, 1};
constexpr const char* kOrigin = "Cloud";

// Whole numbers of up to 64 bits, signs and surrounding blanks allowed.
std::int64_t WholeNumber(const platform::CloudItem& item, const char* key) {
    // The length is checked before parsing, so an oversized item is refused unread. The longest
    // 64-bit number takes 20 characters with its sign, which leaves four for blanks.
    const auto value = item.value.size() <= 24 ? engine::ParseInt64(item.value) : std::nullopt;
    if (!value) {
        throw CloudSnapshotError(std::string("cloud item ") + key + " is not a whole number");
    }
    return *value;
}

// A missing item leaves the target as it is, so the defaults in Values stand: a snapshot without
// "Hammers" reads as 2. A number out of range is brought to the nearer end, so a flag of 7 becomes
// 1.
void ReadInt(const platform::CloudItems& items, const char* key, engine::IntRange range, int& into) {
    if (const auto it = items.find(key); it != items.end()) {
        into = engine::CheckedStoredInt(kOrigin, key, WholeNumber(it->second, key), range);
    }
}

}  // namespace

// Whole seconds as decimal text, the form WholeNumber reads back: one day after the Unix epoch is
// "86400".
std::string CloudSnapshot::EncodeDate(engine::DateTime utc) {
    return std::to_string(utc.ToUnixSeconds());
}

platform::CloudWrites CloudSnapshot::Build(const std::optional<std::string>& writeLock) {
    auto& data = GameData::Inst();
    const auto& collectible = data.GetCollectibleEventData();
    const auto item = [](int value) { return platform::CloudWrite::Unlocked(std::to_string(value)); };
    platform::CloudWrites writes{
        {KeyLevelIndex, item(data.GetCurrentLevelIndex())},
        {KeyCoins, item(data.GetCoins())},
        {KeyHammers, item(Amount(BoosterType::Hammer))},
        {KeyShuffles, item(Amount(BoosterType::Shuffle))},
        {KeyWinstreak, item(data.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics())},
        {KeyCollectStage, item(collectible.StageIndex())},
        {KeyCollectItems, item(collectible.ItemsCount())},
    };
    // A flag never stored on the device is written as 0, so every snapshot built here carries all
    // three flags.
    for (const char* key : TutorialKeys) {
        writes[key] = item(engine::PlayerPrefs::GetInt(key, 0, kFlag));
    }
    // The device clock, not the game's: it dates the save for the other devices.
    const std::string date = EncodeDate(engine::DateTime::UtcNow());
    writes[KeySaveDate] =
        writeLock ? platform::CloudWrite::Locked(date, *writeLock) : platform::CloudWrite::Creating(date);
    return writes;
}

CloudSnapshot::Values CloudSnapshot::Read(const platform::CloudItems& items) {
    Values v;
    if (const auto it = items.find(KeySaveDate); it != items.end()) {
        v.saveDate = engine::CheckedStoredDate(kOrigin, KeySaveDate, WholeNumber(it->second, KeySaveDate),
                                               prefs::PlayerPrefsDatetimeValue::StoredDates());
    }
    ReadInt(items, KeyLevelIndex, GameData::LevelIndexRange, v.levelIndex);
    ReadInt(items, KeyCoins, CurrencyData::AmountRange, v.coins);
    ReadInt(items, KeyHammers, BoosterData::AmountRange, v.hammers);
    ReadInt(items, KeyShuffles, BoosterData::AmountRange, v.shuffles);
    ReadInt(items, KeyWinstreak, WinstreakData::StreakRange, v.winstreak);
    ReadInt(items, KeyCollectStage, CollectibleEventData::StageRange, v.collectStage);
    ReadInt(items, KeyCollectItems, CollectibleEventData::ItemsRange, v.collectItems);
    for (std::size_t i = 0; i < v.tutorials.size(); ++i) {
        // Presence is tested first because emplace() fills the optional with 0. Without the test a
        // flag missing from the cloud would look like a stored 0, and Apply would overwrite the
        // device's own flag.
        if (items.contains(TutorialKeys[i])) {
            ReadInt(items, TutorialKeys[i], kFlag, v.tutorials[i].emplace());
        }
    }
    return v;
}

bool CloudSnapshot::Apply(const Values& cloud) {
    auto& data = GameData::Inst();
    bool changed = false;
    if (cloud.levelIndex != data.GetCurrentLevelIndex()) {
        data.SetCurrentLevelIndex(cloud.levelIndex);
        changed = true;
    }
    if (cloud.coins != data.GetCoins()) {
        // ChangeCoins takes a difference, not a total: with 800 coins here and 500 in the cloud it
        // gets -300. The saturating subtraction stops at the ends of int instead of overflowing.
        data.ChangeCoins(SaturatingSub(cloud.coins, data.GetCoins()), kSource);
        changed = true;
    }
    auto& hammer = data.GetBoostersData().GetBoosterData(BoosterType::Hammer);
    if (cloud.hammers != hammer.GetAmount()) {
        hammer.AddBoosters(SaturatingSub(cloud.hammers, hammer.GetAmount()), kSource);
        changed = true;
    }
    auto& shuffle = data.GetBoostersData().GetBoosterData(BoosterType::Shuffle);
    if (cloud.shuffles > shuffle.GetAmount()) {
        shuffle.AddBoosters(SaturatingSub(cloud.shuffles, shuffle.GetAmount()), kSource);
        changed = true;
    }
    auto& winstreak = data.GetWinstreakData();
    if (cloud.winstreak > winstreak.GetWinStreakLevelUnclampedForAnalytics()) {
        winstreak.ForceSetWinStreak(cloud.winstreak);
        changed = true;
    }
    const auto& collectible = data.GetCollectibleEventData();
    // Stage and item count are set together, even when one of them matches: stage 2 with 3 items
    // here and stage 2 with 5 in the cloud calls the seam with 2 and 5.
    if (cloud.collectStage != collectible.StageIndex() || cloud.collectItems != collectible.ItemsCount()) {
        OnlineSeams::Get().forceSetCollectibleProgress(cloud.collectStage, cloud.collectItems);
        changed = true;
    }
    for (std::size_t i = 0; i < cloud.tutorials.size(); ++i) {
        // Flags absent from the snapshot are skipped and keep their local value. Since Build
        // writes all of them, applying a snapshot it made answers true even when every number
        // already matches.
        if (cloud.tutorials[i]) {
            engine::PlayerPrefs::SetInt(TutorialKeys[i], *cloud.tutorials[i]);
            engine::PlayerPrefs::Save();
            changed = true;  // whatever its value
        }
    }
    return changed;
}

}  // namespace game
