#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/stored_range.h"

namespace engine {

// Static view of the running engine's key-value store, as game code reads it. Writes are
// visible at once and durable after Save (pause and quit save too).
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A stored number outside `range` reads as its nearer end, with a warning naming the key; an
    // absent key reads as the default as it is.
    static int GetInt(std::string_view key, int defaultValue, IntRange range);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

// Static view of the shipped text resources.
class Resources {
  public:
    // Names are relative to the resources folder, without extension ("Levels/1").
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
