#pragma once

#include <string>

#include "engine/date_time.h"
#include "engine/stored_range.h"
#include "game/state/prefs/persistent_value.h"

namespace game::prefs {

// The concrete wrappers over the platform's key-value store. Every saver writes its entry and
// then saves the whole store.
//
// Numbers and dates carry the range of what the game can reach, given where they are declared.
// Whatever a crash, a hand edit or a restored snapshot left in the store, a value outside it reads
// as its nearer end with one warning naming the key; a write outside stores the nearer end, as a
// saturating sum would. A default is the declarer's own and reads as it is.

namespace detail {

// What the two int wrappers share: the range on the way in and on the way out.
class RangedIntValue : public PersistentValue<int> {
  public:
    [[nodiscard]] engine::IntRange Range() const { return range_; }
    bool SetValue(int value) override;

  protected:
    RangedIntValue(std::string key, int defaultValue, engine::IntRange range);

  private:
    engine::IntRange range_;
};

}  // namespace detail

class PlayerPrefsIntValue : public detail::RangedIntValue {
  public:
    PlayerPrefsIntValue(std::string key, int defaultValue, engine::IntRange range = engine::kAnyInt);

    static int PlayerPrefsLoadInt(const std::string& key, const int& defaultValue);
    static int PlayerPrefsLoadInt(const std::string& key, const int& defaultValue, engine::IntRange range);
    static void PlayerPrefsSaveInt(const std::string& key, const int& value);
};

// Never below 0, whatever range it is given.
class PlayerPrefsNonNegativeIntValue : public detail::RangedIntValue {
  public:
    PlayerPrefsNonNegativeIntValue(std::string key, int defaultValue,
                                   engine::IntRange range = engine::kNonNegativeInt);

    // False, with the refusal logged and nothing changed, for a value below 0.
    bool SetValue(int value) override;
    // SetValue(current + value); the sum saturates at the ends of int.
    bool AddValue(int value);
};

class PlayerPrefsFloatValue : public PersistentValue<float> {
  public:
    PlayerPrefsFloatValue(std::string key, float defaultValue);
    PlayerPrefsFloatValue(std::string key, float defaultValue, Loader getValue);

    static float PlayerPrefsLoadFloat(const std::string& key, const float& defaultValue);
    static void PlayerPrefsSaveFloat(const std::string& key, const float& value);
};

// Refuses values below 0 and NaN (which would slip past any "below 0" test of its readers); such a
// stored value reads as 0.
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
    PlayerPrefsDatetimeValue(std::string key, engine::DateTime defaultValue,
                             engine::DateRange range = StoredDates());

    // The window of every stored date: far enough either side of today for any real stamp, and
    // far enough inside the calendar that adding any int count of minutes stays in it.
    static engine::DateRange StoredDates();

    // Text that is not a whole number reads as the default, with an error; a date outside
    // `range` as its nearer end, with a warning.
    static engine::DateTime PlayerPrefsLoad(const std::string& key, const engine::DateTime& defaultValue);
    static engine::DateTime PlayerPrefsLoad(const std::string& key, const engine::DateTime& defaultValue,
                                            const engine::DateRange& range);
    static void PlayerPrefsSave(const std::string& key, const engine::DateTime& value);

    static std::string Encode(engine::DateTime value);

    [[nodiscard]] const engine::DateRange& Range() const { return range_; }
    // A date outside the range is stored as its nearer end.
    bool SetValue(engine::DateTime value) override;

  private:
    engine::DateRange range_;
};

// Element i lives under Key followed by i in decimal, as 1 or 0.
class PlayerPrefsBoolArray : public PersistentArray<bool> {
  public:
    PlayerPrefsBoolArray(std::string key, int size, bool defaultValue);

    static bool PlayerPrefsLoadBoolElement(const std::string& key, int index, const bool& defaultValue);
    static void PlayerPrefsSaveBoolElement(const std::string& key, int index, const bool& value);
};

// Entry k lives under Name followed by k in decimal (a negative key keeps its minus sign).
// Entries read outside `range` as its nearer end, with a warning.
class PlayerPrefsIntIntDictionary : public PersistentDictionary<int, int> {
  public:
    explicit PlayerPrefsIntIntDictionary(std::string name, engine::IntRange range = engine::kAnyInt);

    static std::string GenerateKey(const std::string& name, int key);
    static bool PlayerPrefsHasValue(const std::string& name, const int& key);
    static int PlayerPrefsLoadValue(const std::string& name, const int& key);
    static int PlayerPrefsLoadValue(const std::string& name, const int& key, engine::IntRange range);
    static void PlayerPrefsSaveValue(const std::string& name, const int& key, const int& value);
};

// "2000-01-01 00:00", which the game's dates read as "never".
inline const engine::DateTime kNeverDate{2000, 1, 1, engine::DateTimeKind::Utc};

}  // namespace game::prefs
