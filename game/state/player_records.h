#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/stored_range.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The player's switches; all on for a new player.
class SettingsData {
  public:
    static constexpr const char* KeyHapticOn = "SettingsHapticOn";
    static constexpr const char* KeySoundOn = "SettingsSoundOn";
    static constexpr const char* KeyNotifOn = "SettingsNotifOn";

    SettingsData();

    [[nodiscard]] bool IsHapticOn() const { return hapticOn_.GetValue(); }
    [[nodiscard]] bool IsSoundOn() const { return soundOn_.GetValue(); }
    [[nodiscard]] bool IsNotifOn() const { return notifOn_.GetValue(); }
    void ToggleHaptic() { hapticOn_.SetValue(!IsHapticOn()); }
    void ToggleSound() { soundOn_.SetValue(!IsSoundOn()); }
    void ToggleNotif() { notifOn_.SetValue(!IsNotifOn()); }

    engine::Event<bool>& OnHapticChanged() { return hapticOn_.OnChange; }
    engine::Event<bool>& OnSoundChanged() { return soundOn_.OnChange; }
    engine::Event<bool>& OnNotifChanged() { return notifOn_.OnChange; }

  private:
    prefs::PlayerPrefsBoolValue hapticOn_;
    prefs::PlayerPrefsBoolValue soundOn_;
    prefs::PlayerPrefsBoolValue notifOn_;
};

// Levels won in a row, stored uncapped and reported as a level of 0 to 3.
class WinstreakData {
  public:
    static constexpr const char* KeyWinStreakUnclamped = "WinStreakUnclamped";
    static constexpr engine::IntRange StreakRange = engine::kNonNegativeInt;
    static constexpr int MaxWinStreak = 3;

    WinstreakData();

    [[nodiscard]] int GetWinStreakLevel() const;
    [[nodiscard]] bool IsMaxWinStreakReached() const { return GetWinStreakLevel() == MaxWinStreak; }
    [[nodiscard]] int GetWinStreakLevelUnclampedForAnalytics() const {
        return winStreakUnclamped_.GetValue();
    }
    void LevelWon() { winStreakUnclamped_.AddValue(1); }
    void ResetWinStreak() { winStreakUnclamped_.SetValue(0); }
    // The cloud restore's count; a negative one is refused (false).
    bool ForceSetWinStreak(int winstreakUnclamped) {
        return winStreakUnclamped_.SetValue(winstreakUnclamped);
    }

  private:
    prefs::PlayerPrefsNonNegativeIntValue winStreakUnclamped_;
};

// Skill progress counted in won levels.
class SkillsData {
  public:
    static constexpr const char* KeySkillLevel = "SkillLevel";

    SkillsData();

    // The level number has reached the remote skillsFromLevel.
    [[nodiscard]] bool IsUnlocked() const;
    [[nodiscard]] int GetSkillLevelUnclamped() const { return skillLevel_.GetValue(); }
    // Counts only while skills are unlocked.
    void LevelWon();
    void ResetSkillLevel() { skillLevel_.SetValue(0); }

  private:
    prefs::PlayerPrefsNonNegativeIntValue skillLevel_;
};

enum class BoosterType : std::int32_t { Hammer = 0, Shuffle = 1 };

// "Hammer" or "Shuffle".
std::string BoosterTypeName(BoosterType type);

// One booster as the designers set it up.
struct BoosterConfig {
    BoosterType Type = BoosterType::Hammer;
    std::string PrefKey;  // the stock's key is "Booster" + this
    std::int32_t SeedForRandom = 0;
    std::string ButtonSprite;  // picture resource of the booster's button
};
BLOMP_JSON_RECORD(BoosterConfig, Type, PrefKey, SeedForRandom, ButtonSprite);

// The scene component carrying the booster set-up; it must exist before GameData is first built.
// The newest one to start wins: an earlier active one's scene object is destroyed.
class BoostersConfig final : public engine::GameBehaviour {
  public:
    static constexpr const char* ShippedResource = "Settings/BoostersConfig";

    // The active component, or null.
    static BoostersConfig* Inst();

    void Awake() override;
    void Init() {}
    [[nodiscard]] const std::vector<BoosterConfig>& GetConfigs() const { return configs; }

    // The designers' set-up shipped in ShippedResource ({"configs": [...]}); the built-in hammer
    // and shuffle, with an error logged, when it is missing or unreadable.
    static std::vector<BoosterConfig> LoadShippedConfigs();

    std::vector<BoosterConfig> configs;
};

// One booster's stock.
class BoosterData {
  public:
    static constexpr engine::IntRange AmountRange = engine::kNonNegativeInt;

    BoosterData(const std::string& keyPrefix, BoosterConfig config);

    [[nodiscard]] BoosterType GetBoosterType() const { return config_.Type; }
    [[nodiscard]] const std::string& GetButtonSprite() const { return config_.ButtonSprite; }
    [[nodiscard]] int GetSeedForRandom() const { return config_.SeedForRandom; }
    [[nodiscard]] int GetAmount() const { return amount_.GetValue(); }
    engine::Event<int>& OnAmountChanged() { return amount_.OnChange; }

    // False, with the refusal logged, for a negative amount.
    bool SetAmount(int amount);
    // False, changing nothing, with an empty stock.
    bool UseBooster();
    // Adds (a negative amount takes away; the sum saturates) and tracks "booster_added" when the
    // stock changed. False when the result would be negative.
    bool AddBoosters(int amount, const std::string& source);

  private:
    prefs::PlayerPrefsNonNegativeIntValue amount_;
    BoosterConfig config_;
};

// The booster stocks in the designers' order, and the booster tutorials' flags.
class BoostersData {
  public:
    static constexpr const char* KeyPrefix = "Booster";
    static constexpr const char* KeyTutorHammer = "BoostHammerTutor";
    static constexpr const char* KeyTutorShuffle = "BoostShuffleTutor";

    // Builds one stock per config of BoostersConfig::Inst(); without a component, from the
    // shipped set-up with an error logged. A second config of one type is logged and skipped.
    BoostersData();

    // Throws std::out_of_range for a type without a config.
    [[nodiscard]] BoosterData& GetBoosterData(BoosterType type) const;
    [[nodiscard]] const std::vector<std::unique_ptr<BoosterData>>& GetAllBoosters() const {
        return boosters_;
    }

    [[nodiscard]] bool TutorHammerCompleted() const { return tutorHammerCompleted_.GetValue(); }
    void SetTutorHammerCompleted(bool value) { tutorHammerCompleted_.SetValue(value); }
    [[nodiscard]] bool TutorShuffleCompleted() const { return tutorShuffleCompleted_.GetValue(); }
    void SetTutorShuffleCompleted(bool value) { tutorShuffleCompleted_.SetValue(value); }

  private:
    prefs::PlayerPrefsBoolValue tutorHammerCompleted_;
    prefs::PlayerPrefsBoolValue tutorShuffleCompleted_;
    std::map<BoosterType, BoosterData*> boostersIndex_;
    std::vector<std::unique_ptr<BoosterData>> boosters_;
};

}  // namespace game
