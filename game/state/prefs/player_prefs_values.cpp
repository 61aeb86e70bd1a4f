/*
 * Connects typed game values to the engine's key-value store. Each wrapper passes a loader and a
 * saver to its generic base, which decides when to call them; the loaders apply the declared range
 * and the savers write one entry and then call SaveStore. Overridden setters clamp or refuse a
 * value before the base sees it, so what is cached and what is stored follow the same rule. Bools
 * travel as the integers 1 and 0, dates as decimal text, and array elements and dictionary entries
 * each get a key of their own.
 */
#include "game/state/prefs/player_prefs_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Takes the value as text so that the int and float setters can share one message.
void LogNegativeRefused(const std::string& key, const std::string& valueText) {
    engine::Debug::LogError("Attempt to set negative value | Key: " + key + " | Value: " + valueText);
}

}  // namespace

// --- int ---

namespace detail {

// The loader captures its own copy of the range because the base is constructed before range_ is,
// so it must not read the member.
RangedIntValue::RangedIntValue(std::string key, int defaultValue, engine::IntRange range)
    : PersistentValue<int>(
          std::move(key), defaultValue,
          [range](const std::string& k, const int& d) {
              return PlayerPrefsIntValue::PlayerPrefsLoadInt(k, d, range);
          },
          &PlayerPrefsIntValue::PlayerPrefsSaveInt),
      range_(range) {}

bool RangedIntValue::SetValue(int value) {
    // Saturates like the sums that lead here.
    return PersistentValue<int>::SetValue(range_.Clamp(value));
}

}  // namespace detail

PlayerPrefsIntValue::PlayerPrefsIntValue(std::string key, int defaultValue, engine::IntRange range)
    : RangedIntValue(std::move(key), defaultValue, range) {}

int PlayerPrefsIntValue::PlayerPrefsLoadInt(const std::string& key, const int& defaultValue) {
    return PlayerPrefsLoadInt(key, defaultValue, engine::kAnyInt);
}

int PlayerPrefsIntValue::PlayerPrefsLoadInt(const std::string& key, const int& defaultValue,
                                            engine::IntRange range) {
    return engine::PlayerPrefs::GetInt(key, defaultValue, range);
}

void PlayerPrefsIntValue::PlayerPrefsSaveInt(const std::string& key, const int& value) {
    // The entry has to be written before SaveStore, or this change would miss the save it asks
    // for.
    engine::PlayerPrefs::SetInt(key, value);
    SaveStore();
}

// Both ends are raised to at least 0, which keeps them in order: -5 to 10 becomes 0 to 10, and -5
// to -1 becomes 0 to 0.
PlayerPrefsNonNegativeIntValue::PlayerPrefsNonNegativeIntValue(std::string key, int defaultValue,
                                                               engine::IntRange range)
    : RangedIntValue(std::move(key), defaultValue, {std::max(range.min, 0), std::max(range.max, 0)}) {}

bool PlayerPrefsNonNegativeIntValue::SetValue(int value) {
    // Must come before the clamp in RangedIntValue, which would turn -1 into 0 and hide the
    // refusal. BoosterData::UseBooster relies on this false to detect an empty stock.
    if (value < 0) {
        LogNegativeRefused(Key(), std::to_string(value));
        return false;
    }
    return RangedIntValue::SetValue(value);
}

bool PlayerPrefsNonNegativeIntValue::AddValue(int value) {
    // Goes through SetValue, so both rules apply to the sum: 2 + (-3) = -1 is refused, and a sum
    // past the largest int stops there instead of overflowing, then is clamped to the range.
    return SetValue(SaturatingAdd(GetValue(), value));
}

// --- float ---

PlayerPrefsFloatValue::PlayerPrefsFloatValue(std::string key, float defaultValue)
    : PlayerPrefsFloatValue(std::move(key), defaultValue, &PlayerPrefsLoadFloat) {}

// Lets a subclass replace just the loading step; saving stays with PlayerPrefsSaveFloat.
PlayerPrefsFloatValue::PlayerPrefsFloatValue(std::string key, float defaultValue, Loader getValue)
    : PersistentValue<float>(std::move(key), defaultValue, std::move(getValue), &PlayerPrefsSaveFloat) {}

float PlayerPrefsFloatValue::PlayerPrefsLoadFloat(const std::string& key, const float& defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void PlayerPrefsFloatValue::PlayerPrefsSaveFloat(const std::string& key, const float& value) {
    engine::PlayerPrefs::SetFloat(key, value);
    SaveStore();
}

PlayerPrefsNonNegativeFloatValue::PlayerPrefsNonNegativeFloatValue(std::string key, float defaultValue)
    : PlayerPrefsFloatValue(std::move(key), defaultValue, [](const std::string& k, const float& d) {
          const float value = PlayerPrefsLoadFloat(k, d);
          // A value equal to the default skips the check, so a default of -1 for an absent key
          // reads as -1 without a warning. NaN equals nothing, itself included, so a stored NaN
          // does reach the check. The infinite upper end leaves 0 as the one effective limit.
          return value == d ? value
                            : engine::CheckedStoredFloat("Stored", k, value, 0.0f,
                                                         std::numeric_limits<float>::infinity());
      }) {}

bool PlayerPrefsNonNegativeFloatValue::SetValue(float value) {
    // Needs its own test, since NaN < 0 is false and the check below would let it through.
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
    // The default is turned into 1 or 0 first, so an absent key and a stored number go through the
    // same comparison.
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

PlayerPrefsDatetimeValue::PlayerPrefsDatetimeValue(std::string key, engine::DateTime defaultValue,
                                                   engine::DateRange range)
    : PersistentValue<engine::DateTime>(
          std::move(key), defaultValue,
          [range](const std::string& k, const engine::DateTime& d) { return PlayerPrefsLoad(k, d, range); },
          &PlayerPrefsSave),
      range_(range) {}

engine::DateRange PlayerPrefsDatetimeValue::StoredDates() {
    return {engine::DateTime(1900, 1, 1, engine::DateTimeKind::Utc),
            engine::DateTime(3000, 1, 1, engine::DateTimeKind::Utc)};
}

std::string PlayerPrefsDatetimeValue::Encode(engine::DateTime value) {
    // SpecifyKind relabels the clock fields without shifting them: 1970-01-02 00:00 gives "86400"
    // whatever its kind.
    return std::to_string(engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc).ToUnixSeconds());
}

engine::DateTime PlayerPrefsDatetimeValue::PlayerPrefsLoad(const std::string& key,
                                                           const engine::DateTime& defaultValue) {
    return PlayerPrefsLoad(key, defaultValue, StoredDates());
}

engine::DateTime PlayerPrefsDatetimeValue::PlayerPrefsLoad(const std::string& key,
                                                           const engine::DateTime& defaultValue,
                                                           const engine::DateRange& range) {
    // The default is encoded just as a saved date would be, so that an absent key can be
    // recognised below by comparing text.
    const std::string defaultText = Encode(defaultValue);
    const auto asDefault = [&] {
        // Sends the default through the stored form, so it comes back in whole seconds and UTC
        // like a loaded date. The parse result needs no check because Encode produces the text
        // from an integer.
        return engine::DateTime::FromUnixSeconds(*engine::ParseInt64(defaultText), engine::DateTimeKind::Utc);
    };
    const std::string text = engine::PlayerPrefs::GetString(key, defaultText);
    // Has to precede the range check: a default in the year 1800 reads as it is even with a range
    // starting in 1900.
    if (text == defaultText) {
        return asDefault();
    }
    // With the StoredDates range, "-2208988801" is one second before 1900 and reads as 1900-01-01
    // 00:00.
    if (const auto seconds = engine::ParseInt64(text)) {
        return engine::CheckedStoredDate("Stored", key, *seconds, range);
    }
    engine::Debug::LogError("Stored date is not a Unix time | Key: " + key + " | Value: " + text);
    // Nothing is written back here, so the bad text stays in the store until a save replaces it.
    return asDefault();
}

void PlayerPrefsDatetimeValue::PlayerPrefsSave(const std::string& key, const engine::DateTime& value) {
    engine::PlayerPrefs::SetString(key, Encode(value));
    SaveStore();
}

bool PlayerPrefsDatetimeValue::SetValue(engine::DateTime value) {
    // std::clamp requires min not to be later than max, so the range given to the constructor must
    // be in order.
    return PersistentValue<engine::DateTime>::SetValue(std::clamp(value, range_.min, range_.max));
}

// --- bool array ---

PlayerPrefsBoolArray::PlayerPrefsBoolArray(std::string key, int size, bool defaultValue)
    : PersistentArray<bool>(std::move(key), size, defaultValue, &PlayerPrefsLoadBoolElement,
                            &PlayerPrefsSaveBoolElement) {}

bool PlayerPrefsBoolArray::PlayerPrefsLoadBoolElement(const std::string& key, int index,
                                                      const bool& defaultValue) {
    // Key "Won" and index 12 give "Won12". The index is not checked against the array's size here,
    // and the saver must build the key in the same way.
    return engine::PlayerPrefs::GetInt(key + std::to_string(index), defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsBoolArray::PlayerPrefsSaveBoolElement(const std::string& key, int index, const bool& value) {
    engine::PlayerPrefs::SetInt(key + std::to_string(index), value ? 1 : 0);
    SaveStore();
}

// --- int-int dictionary ---

PlayerPrefsIntIntDictionary::PlayerPrefsIntIntDictionary(std::string name, engine::IntRange range)
    : PersistentDictionary<int, int>(
          std::move(name), &PlayerPrefsHasValue,
          [range](const std::string& n, const int& k) { return PlayerPrefsLoadValue(n, k, range); },
          &PlayerPrefsSaveValue) {}

std::string PlayerPrefsIntIntDictionary::GenerateKey(const std::string& name, int key) {
    // No separator is added: name "Lvl" with key 12 and name "Lvl1" with key 2 both give "Lvl12".
    // Names in one store must therefore not differ merely by trailing digits.
    return name + std::to_string(key);
}

bool PlayerPrefsIntIntDictionary::PlayerPrefsHasValue(const std::string& name, const int& key) {
    return engine::PlayerPrefs::HasKey(GenerateKey(name, key));
}

int PlayerPrefsIntIntDictionary::PlayerPrefsLoadValue(const std::string& name, const int& key) {
    return PlayerPrefsLoadValue(name, key, engine::kAnyInt);
}

int PlayerPrefsIntIntDictionary::PlayerPrefsLoadValue(const std::string& name, const int& key,
                                                      engine::IntRange range) {
    // An absent entry reads as 0; PlayerPrefsHasValue tells it apart from a stored 0.
    return engine::PlayerPrefs::GetInt(GenerateKey(name, key), 0, range);
}

void PlayerPrefsIntIntDictionary::PlayerPrefsSaveValue(const std::string& name, const int& key,
                                                       const int& value) {
    // Lookup, load and save all build the key with GenerateKey; a change to its format would cut
    // off the entries already stored.
    engine::PlayerPrefs::SetInt(GenerateKey(name, key), value);
    SaveStore();
}

}  // namespace game::prefs
