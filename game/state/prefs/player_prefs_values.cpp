#include "game/state/prefs/player_prefs_values.h"

#include <cmath>
#include <stdexcept>

#include "engine/log.h"
#include "engine/number_format.h"
#include "engine/player_prefs.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game::prefs {

namespace detail {

bool StoreHasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

void StoreDeleteKey(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace detail

namespace {

void LogNegativeRefused(const std::string& key, const std::string& valueText) {
    engine::Debug::LogError("Attempt to set negative value | Key: " + key + " | Value: " + valueText);
}

}  // namespace

// --- int ---

PlayerPrefsIntValue::PlayerPrefsIntValue(std::string key, int defaultValue)
    : PersistentValue<int>(std::move(key), defaultValue, &PlayerPrefsLoadInt, &PlayerPrefsSaveInt) {}

int PlayerPrefsIntValue::PlayerPrefsLoadInt(const std::string& key, const int& defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void PlayerPrefsIntValue::PlayerPrefsSaveInt(const std::string& key, const int& value) {
    engine::PlayerPrefs::SetInt(key, value);
    SaveStore();
}

PlayerPrefsNonNegativeIntValue::PlayerPrefsNonNegativeIntValue(std::string key, int defaultValue)
    : PersistentValue<int>(std::move(key), defaultValue, &PlayerPrefsIntValue::PlayerPrefsLoadInt,
                           &PlayerPrefsIntValue::PlayerPrefsSaveInt) {}

bool PlayerPrefsNonNegativeIntValue::SetValue(int value) {
    if (value < 0) {
        LogNegativeRefused(Key(), std::to_string(value));
        return false;
    }
    return PersistentValue<int>::SetValue(value);
}

bool PlayerPrefsNonNegativeIntValue::AddValue(int value) {
    return SetValue(SaturatingAdd(GetValue(), value));
}

// --- float ---

PlayerPrefsFloatValue::PlayerPrefsFloatValue(std::string key, float defaultValue)
    : PersistentValue<float>(std::move(key), defaultValue, &PlayerPrefsLoadFloat, &PlayerPrefsSaveFloat) {}

float PlayerPrefsFloatValue::PlayerPrefsLoadFloat(const std::string& key, const float& defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void PlayerPrefsFloatValue::PlayerPrefsSaveFloat(const std::string& key, const float& value) {
    engine::PlayerPrefs::SetFloat(key, value);
    SaveStore();
}

PlayerPrefsNonNegativeFloatValue::PlayerPrefsNonNegativeFloatValue(std::string key, float defaultValue)
    : PlayerPrefsFloatValue(std::move(key), defaultValue) {}

bool PlayerPrefsNonNegativeFloatValue::SetValue(float value) {
    if (std::isnan(value)) {
        engine::Debug::LogError("Attempt to set NaN value | Key: " + Key());
        return false;
    }
    if (value < 0.0f) {
        LogNegativeRefused(Key(), engine::FormatDefault(value));
        return false;
    }
    return PlayerPrefsFloatValue::SetValue(value);
}

// --- bool ---

PlayerPrefsBoolValue::PlayerPrefsBoolValue(std::string key, bool defaultValue)
    : PersistentValue<bool>(std::move(key), defaultValue, &PlayerPrefsLoadBool, &PlayerPrefsSaveBool) {}

bool PlayerPrefsBoolValue::PlayerPrefsLoadBool(const std::string& key, const bool& defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsBoolValue::PlayerPrefsSaveBool(const std::string& key, const bool& value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    SaveStore();
}

// --- string ---

PlayerPrefsStringValue::PlayerPrefsStringValue(std::string key, std::string defaultValue)
    : PersistentValue<std::string>(std::move(key), std::move(defaultValue), &PlayerPrefsLoad,
                                   &PlayerPrefsSave) {}

std::string PlayerPrefsStringValue::PlayerPrefsLoad(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void PlayerPrefsStringValue::PlayerPrefsSave(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
    SaveStore();
}

// --- date-time ---

PlayerPrefsDatetimeValue::PlayerPrefsDatetimeValue(std::string key, engine::DateTime defaultValue)
    : PersistentValue<engine::DateTime>(std::move(key), defaultValue, &PlayerPrefsLoad, &PlayerPrefsSave) {}

std::string PlayerPrefsDatetimeValue::Encode(engine::DateTime value) {
    return std::to_string(engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc).ToUnixSeconds());
}

engine::DateTime PlayerPrefsDatetimeValue::PlayerPrefsLoad(const std::string& key,
                                                           const engine::DateTime& defaultValue) {
    const std::string defaultText = Encode(defaultValue);
    const std::string text = engine::PlayerPrefs::GetString(key, defaultText);
    if (const auto seconds = engine::ParseInt64(text)) {
        try {
            return engine::DateTime::FromUnixSeconds(*seconds, engine::DateTimeKind::Utc);
        } catch (const std::exception&) {
            // Falls through to the default below.
        }
    }
    engine::Debug::LogError("Stored date is not a Unix time | Key: " + key + " | Value: " + text);
    return engine::DateTime::FromUnixSeconds(*engine::ParseInt64(defaultText), engine::DateTimeKind::Utc);
}

void PlayerPrefsDatetimeValue::PlayerPrefsSave(const std::string& key, const engine::DateTime& value) {
    engine::PlayerPrefs::SetString(key, Encode(value));
    SaveStore();
}

// --- bool array ---

PlayerPrefsBoolArray::PlayerPrefsBoolArray(std::string key, int size, bool defaultValue)
    : PersistentArray<bool>(std::move(key), size, defaultValue, &PlayerPrefsLoadBoolElement,
                            &PlayerPrefsSaveBoolElement) {}

bool PlayerPrefsBoolArray::PlayerPrefsLoadBoolElement(const std::string& key, int index,
                                                      const bool& defaultValue) {
    return engine::PlayerPrefs::GetInt(key + std::to_string(index), defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsBoolArray::PlayerPrefsSaveBoolElement(const std::string& key, int index, const bool& value) {
    engine::PlayerPrefs::SetInt(key + std::to_string(index), value ? 1 : 0);
    SaveStore();
}

// --- int-int dictionary ---

PlayerPrefsIntIntDictionary::PlayerPrefsIntIntDictionary(std::string name)
    : PersistentDictionary<int, int>(std::move(name), &PlayerPrefsHasValue, &PlayerPrefsLoadValue,
                                     &PlayerPrefsSaveValue) {}

std::string PlayerPrefsIntIntDictionary::GenerateKey(const std::string& name, int key) {
    return name + std::to_string(key);
}

bool PlayerPrefsIntIntDictionary::PlayerPrefsHasValue(const std::string& name, const int& key) {
    return engine::PlayerPrefs::HasKey(GenerateKey(name, key));
}

int PlayerPrefsIntIntDictionary::PlayerPrefsLoadValue(const std::string& name, const int& key) {
    return engine::PlayerPrefs::GetInt(GenerateKey(name, key), 0);
}

void PlayerPrefsIntIntDictionary::PlayerPrefsSaveValue(const std::string& name, const int& key,
                                                       const int& value) {
    engine::PlayerPrefs::SetInt(GenerateKey(name, key), value);
    SaveStore();
}

}  // namespace game::prefs
