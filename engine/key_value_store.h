#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's persistent settings and progress, one int, float or string per key, in an SQLite
// file. Writes are seen by reads at once but reach the disk only at Save() (and on destruction);
// a crash after Save() loses nothing saved. Main thread only.
class KeyValueStore {
  public:
    // Never fails for a bad file: one that is corrupt or not a store is moved aside (the error
    // log names both paths) and a fresh store starts. If even that cannot be written, the store
    // lives in memory for this run.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    // A key stored with another type reads as the default, as in the host engine.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last save in one transaction. On failure the changes stay
    // pending for the next Save() and an error is logged.
    bool Save();

  private:
    struct State;
    explicit KeyValueStore(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace engine
