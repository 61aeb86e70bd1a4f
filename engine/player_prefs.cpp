/*
 * Forwards static calls to the key-value store and text resources of the current engine, holding
 * no state of its own. An engine must therefore be current before any of these calls.
 */
#include "engine/player_prefs.h"

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/text_resources.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so the calls follow whichever engine is current.
KeyValueStore& Store() {
    return Engine::Current().prefs();
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue, IntRange range) {
    // The default (also what an absent key or one of another type reads as) is the caller's own.
    const int value = Store().GetInt(key, defaultValue);
    // The default skips the range check, so a caller may use one outside it as a mark for "not
    // set": with default -1 and range 0 to 10, an absent key gives -1 without a warning, while a
    // stored 50 gives 10.
    return value == defaultValue ? value : CheckedStoredInt("Stored", key, value, range);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    return Engine::Current().resources().Load(name);
}

}  // namespace engine
