/*
 * Keeps the player's persistent records: settings, win streak, skill progress and booster stocks.
 * Each record wraps stored values that do the loading and saving, and adds its own rule on top,
 * such as a cap or an unlock level. Booster stocks are built once, in the BoostersData
 * constructor, from the active scene component, else the shipped resource, else a built-in pair.
 * The component's Awake therefore has to run before that constructor does.
 */
#include "game/state/player_records.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

// --- settings ---

SettingsData::SettingsData()
    : hapticOn_(KeyHapticOn, true), soundOn_(KeySoundOn, true), notifOn_(KeyNotifOn, true) {}

// --- win streak ---

WinstreakData::WinstreakData() : winStreakUnclamped_(KeyWinStreakUnclamped, 0, StreakRange) {}

int WinstreakData::GetWinStreakLevel() const {
    // A stored streak of 7 gives min(7, 3) = 3, while the analytics getter still returns 7.
    return std::min(winStreakUnclamped_.GetValue(), MaxWinStreak);
}

// --- skills ---

SkillsData::SkillsData() : skillLevel_(KeySkillLevel, 0) {}

bool SkillsData::IsUnlocked() const {
    // The bound is inclusive: with skillsFromLevel at 10, level 10 unlocks skills and level 9 does
    // not.
    return GameData::Inst().GetCurrentLevelNumber() >= ZarnKitConfigWrapper::GameConfig()->skillsFromLevel;
}

void SkillsData::LevelWon() {
    // Checked against the level number at the time of the call, so whether the win that reaches
    // the unlock level counts depends on the caller advancing that number first.
    if (IsUnlocked()) {
        skillLevel_.AddValue(1);
    }
}

// --- booster set-up ---

std::string BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::Hammer:
            return "Hammer";
        case BoosterType::Shuffle:
            return "Shuffle";
    }
    // A number outside the enum gives its digits, such as "2", so logs and exceptions can still
    // tell which type it was.
    return std::to_string(static_cast<int>(type));
}

namespace {

engine::Handle<BoostersConfig>& ActiveBoostersConfig() {
    static engine::Handle<BoostersConfig> active;
    return active;
}

struct ShippedBoosters {
    std::vector<BoosterConfig> configs;
};
BLOMP_JSON_RECORD(ShippedBoosters, configs);

std::vector<BoosterConfig> BuiltInBoosters() {
    // The second field ends up in the stock's stored key, "Booster" + "Hammer"; changing it would
    // leave existing stocks behind under the old key.
    return {{BoosterType::Hammer, "Hammer", 7301, "BoosterHammerButton"},
            {BoosterType::Shuffle, "Shuffle", 5189, "BoosterShuffleButton"}};
}

}  // namespace

BoostersConfig* BoostersConfig::Inst() {
    return ActiveBoostersConfig().Get();
}

void BoostersConfig::Awake() {
    auto& active = ActiveBoostersConfig();
    if (BoostersConfig* earlier = active.Get(); earlier != nullptr && earlier != this) {
        // Its object goes at the end of the frame; from now on it is no longer the active one.
        engine::Destroy(earlier->gameObject());
    }
    active = this;
}

std::vector<BoosterConfig> BoostersConfig::LoadShippedConfigs() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const auto text = engine != nullptr ? engine::Resources::LoadText(ShippedResource) : std::nullopt;
    if (text) {
        // An empty list counts as missing, because with no stocks GetBoosterData would throw for
        // hammer and shuffle alike.
        if (auto shipped = engine::ParseJson<ShippedBoosters>(*text, ShippedResource);
            shipped && !shipped->configs.empty()) {
            return std::move(shipped->configs);
        }
    }
    engine::Debug::LogError(std::string("Booster set-up ") + ShippedResource +
                            " is missing or empty; using the built-in hammer and shuffle");
    return BuiltInBoosters();
}

// --- booster stock ---

BoosterData::BoosterData(const std::string& keyPrefix, BoosterConfig config)
    : amount_(keyPrefix + config.PrefKey, 0, AmountRange), config_(std::move(config)) {}

bool BoosterData::SetAmount(int amount) {
    return amount_.SetValue(amount);
}

bool BoosterData::UseBooster() {
    // There is no check for an empty stock here: 0 - 1 gives -1, which SetAmount refuses.
    return SetAmount(SaturatingSub(GetAmount(), 1));
}

bool BoosterData::AddBoosters(int amount, const std::string& source) {
    const int before = GetAmount();
    if (!SetAmount(SaturatingAdd(before, amount))) {
        return false;
    }
    // Adding 0, or adding to a stock already at its upper end, succeeds without an event.
    if (GetAmount() != before) {
        ZarnCustomAnalyticsEvents::Get().BoosterAdded.Track(BoosterTypeName(GetBoosterType()), amount,
                                                            source);
    }
    return true;
}

BoostersData::BoostersData()
    : tutorHammerCompleted_(KeyTutorHammer, false), tutorShuffleCompleted_(KeyTutorShuffle, false) {
    std::vector<BoosterConfig> configs;
    if (const BoostersConfig* component = BoostersConfig::Inst()) {
        configs = component->GetConfigs();
    } else {
        engine::Debug::LogError(
            "No BoostersConfig in the scene before the player data; using the shipped set-up");
        configs = BoostersConfig::LoadShippedConfigs();
    }
    for (BoosterConfig& config : configs) {
        if (boostersIndex_.contains(config.Type)) {
            engine::Debug::LogError("A second booster config for " + BoosterTypeName(config.Type) +
                                    " is ignored (key suffix " + config.PrefKey + ")");
            continue;
        }
        // BoosterData reads PrefKey for its key before moving the config into its own field, which
        // holds as long as amount_ is declared before config_.
        auto booster = std::make_unique<BoosterData>(KeyPrefix, std::move(config));
        // The index borrows the pointer; it stays valid as boosters_ grows, since the vector moves
        // the owning pointers and not the stocks.
        boostersIndex_.emplace(booster->GetBoosterType(), booster.get());
        boosters_.push_back(std::move(booster));
    }
}

BoosterData& BoostersData::GetBoosterData(BoosterType type) const {
    const auto it = boostersIndex_.find(type);
    if (it == boostersIndex_.end()) {
        throw std::out_of_range("No booster of type " + BoosterTypeName(type));
    }
    return *it->second;
}

}  // namespace game
