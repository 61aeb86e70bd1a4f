#pragma once

#include <string>

#include "engine/date_time.h"
#include "game/state/prefs/persistent_value.h"

namespace game::prefs {

// The concrete wrappers over the platform's key-value store. Every saver writes its entry and
// then saves the whole store.

class PlayerPrefsIntValue : public PersistentValue<int> {
  public:
    PlayerPrefsIntValue(std::string key, int defaultValue);

    static int PlayerPrefsLoadInt(const std::string& key, const int& defaultValue);
    static void PlayerPrefsSaveInt(const std::string& key, const int& value);
};

// Never written below 0. The loader does not check: a negative number put in the store by other
// code reads back unchanged.
class PlayerPrefsNonNegativeIntValue : public PersistentValue<int> {
  public:
    PlayerPrefsNonNegativeIntValue(std::string key, int defaultValue);

    // False, with the refusal logged and nothing changed, for a value below 0.
    bool SetValue(int value) override;
    // SetValue(current + value); the sum saturates at the ends of int.
    bool AddValue(int value);
};

class PlayerPrefsFloatValue : public PersistentValue<float> {
  public:
    PlayerPrefsFloatValue(std::string key, float defaultValue);

    static float PlayerPrefsLoadFloat(const std::string& key, const float& defaultValue);
    static void PlayerPrefsSaveFloat(const std::string& key, const float& value);
};

// Refuses values below 0 and NaN (which would slip past any "below 0" test of its readers).
class PlayerPrefsNonNegativeFloatValue : public PlayerPrefsFloatValue {
  public:
    PlayerPrefsNonNegativeFloatValue(std::string key, float defaultValue);

    bool SetValue(float value) override;
};

// Stored as 1 or 0; any non-zero integer reads as true.
class PlayerPrefsBoolValue : public PersistentValue<bool> {
  public:
    PlayerPrefsBoolValue(std::string key, bool defaultValue);

    static bool PlayerPrefsLoadBool(const std::string& key, const bool& defaultValue);
    static void PlayerPrefsSaveBool(const std::string& key, const bool& value);
};

class PlayerPrefsStringValue : public PersistentValue<std::string> {
  public:
    PlayerPrefsStringValue(std::string key, std::string defaultValue);

    static std::string PlayerPrefsLoad(const std::string& key, const std::string& defaultValue);
    static void PlayerPrefsSave(const std::string& key, const std::string& value);
};

// Stored as whole Unix seconds in decimal text. The clock fields are taken as UTC whatever the
// kind (no time-zone shift either way), sub-second ticks are dropped, and a loaded value is of
// kind UTC. The cache keeps exactly what was set until the next load.
class PlayerPrefsDatetimeValue : public PersistentValue<engine::DateTime> {
  public:
    PlayerPrefsDatetimeValue(std::string key, engine::DateTime defaultValue);

    // Text that is not a whole number in the date range reads as the default, with an error.
    static engine::DateTime PlayerPrefsLoad(const std::string& key, const engine::DateTime& defaultValue);
    static void PlayerPrefsSave(const std::string& key, const engine::DateTime& value);

    static std::string Encode(engine::DateTime value);
};

// Element i lives under Key followed by i in decimal, as 1 or 0.
class PlayerPrefsBoolArray : public PersistentArray<bool> {
  public:
    PlayerPrefsBoolArray(std::string key, int size, bool defaultValue);

    static bool PlayerPrefsLoadBoolElement(const std::string& key, int index, const bool& defaultValue);
    static void PlayerPrefsSaveBoolElement(const std::string& key, int index, const bool& value);
};

// Entry k lives under Name followed by k in decimal (a negative key keeps its minus sign).
class PlayerPrefsIntIntDictionary : public PersistentDictionary<int, int> {
  public:
    explicit PlayerPrefsIntIntDictionary(std::string name);

    static std::string GenerateKey(const std::string& name, int key);
    static bool PlayerPrefsHasValue(const std::string& name, const int& key);
    static int PlayerPrefsLoadValue(const std::string& name, const int& key);
    static void PlayerPrefsSaveValue(const std::string& name, const int& key, const int& value);
};

// "2000-01-01 00:00", which the game's dates read as "never".
inline const engine::DateTime kNeverDate{2000, 1, 1, engine::DateTimeKind::Utc};

}  // namespace game::prefs
