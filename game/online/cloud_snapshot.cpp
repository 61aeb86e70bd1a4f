#include "game/online/cloud_snapshot.h"

#include <array>
#include <stdexcept>

#include "engine/number_format.h"
#include "engine/player_prefs.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"

namespace game {

namespace {

constexpr const char* kSource = "CloudSave";

int Amount(BoosterType type) {
    return GameData::Inst().GetBoostersData().GetBoosterData(type).GetAmount();
}

struct Values {
    int level = 0;
    int coins = 0;
    int hammers = 0;
    int shuffles = 0;
    int winstreak = 0;
    int collectStage = 0;
    int collectItems = 0;
    std::array<std::optional<int>, 3> tutorials;
};

Values Read(const platform::CloudItems& items) {
    Values v;
    v.level = CloudSnapshot::IntOr(items, CloudSnapshot::KeyLevelIndex, 0);
    v.coins = CloudSnapshot::IntOr(items, CloudSnapshot::KeyCoins, 0);
    v.hammers = CloudSnapshot::IntOr(items, CloudSnapshot::KeyHammers, 2);
    v.shuffles = CloudSnapshot::IntOr(items, CloudSnapshot::KeyShuffles, 2);
    v.winstreak = CloudSnapshot::IntOr(items, CloudSnapshot::KeyWinstreak, 0);
    v.collectStage = CloudSnapshot::IntOr(items, CloudSnapshot::KeyCollectStage, 0);
    v.collectItems = CloudSnapshot::IntOr(items, CloudSnapshot::KeyCollectItems, 0);
    for (std::size_t i = 0; i < v.tutorials.size(); ++i) {
        const char* key = CloudSnapshot::TutorialKeys[i];
        if (items.contains(key)) {
            const int flag = CloudSnapshot::IntOr(items, key, 0);
            if (flag > 1) {
                throw std::runtime_error(std::string("cloud item ") + key + " is not a flag");
            }
            v.tutorials[i] = flag;
        }
    }
    return v;
}

}  // namespace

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
    for (const char* key : TutorialKeys) {
        writes[key] = item(engine::PlayerPrefs::GetInt(key, 0));
    }
    // The device clock, not the game's: it dates the save for the other devices.
    const std::string date = EncodeDate(engine::DateTime::UtcNow());
    writes[KeySaveDate] =
        writeLock ? platform::CloudWrite::Locked(date, *writeLock) : platform::CloudWrite::Creating(date);
    return writes;
}

int CloudSnapshot::IntOr(const platform::CloudItems& items, const char* key, int fallback) {
    const auto it = items.find(key);
    if (it == items.end()) {
        return fallback;
    }
    const auto value = it->second.value.size() <= 16 ? engine::ParseInt(it->second.value) : std::nullopt;
    if (!value || *value < 0 || *value > MaxItemValue) {
        throw std::runtime_error(std::string("cloud item ") + key + " is not a whole number from 0 to " +
                                 std::to_string(MaxItemValue));
    }
    return *value;
}

std::optional<engine::DateTime> CloudSnapshot::SaveDate(const platform::CloudItems& items) {
    const auto it = items.find(KeySaveDate);
    if (it == items.end()) {
        return std::nullopt;
    }
    // Unix seconds within the calendar's range (year 9999 at most).
    const auto seconds = it->second.value.size() <= 20 ? engine::ParseInt64(it->second.value) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > 253'402'300'799) {
        throw std::runtime_error("cloud item SaveDate is not a date");
    }
    return engine::DateTime::FromUnixSeconds(*seconds, engine::DateTimeKind::Utc);
}

bool CloudSnapshot::Apply(const platform::CloudItems& items) {
    const Values cloud = Read(items);
    auto& data = GameData::Inst();
    bool changed = false;
    if (cloud.level != data.GetCurrentLevelIndex()) {
        data.SetCurrentLevelIndex(cloud.level);
        changed = true;
    }
    if (cloud.coins != data.GetCoins()) {
        data.ChangeCoins(cloud.coins - data.GetCoins(), kSource);
        changed = true;
    }
    auto& hammer = data.GetBoostersData().GetBoosterData(BoosterType::Hammer);
    if (cloud.hammers != hammer.GetAmount()) {
        hammer.AddBoosters(cloud.hammers - hammer.GetAmount(), kSource);
        changed = true;
    }
    auto& shuffle = data.GetBoostersData().GetBoosterData(BoosterType::Shuffle);
    if (cloud.shuffles > shuffle.GetAmount()) {
        shuffle.AddBoosters(cloud.shuffles - shuffle.GetAmount(), kSource);
        changed = true;
    }
    auto& winstreak = data.GetWinstreakData();
    if (cloud.winstreak > winstreak.GetWinStreakLevelUnclampedForAnalytics()) {
        winstreak.ForceSetWinStreak(cloud.winstreak);
        changed = true;
    }
    const auto& collectible = data.GetCollectibleEventData();
    if (cloud.collectStage != collectible.StageIndex() || cloud.collectItems != collectible.ItemsCount()) {
        OnlineSeams::Get().forceSetCollectibleProgress(cloud.collectStage, cloud.collectItems);
        changed = true;
    }
    for (std::size_t i = 0; i < cloud.tutorials.size(); ++i) {
        if (cloud.tutorials[i]) {
            engine::PlayerPrefs::SetInt(TutorialKeys[i], *cloud.tutorials[i]);
            engine::PlayerPrefs::Save();
            changed = true;  // whatever its value
        }
    }
    return changed;
}

}  // namespace game
