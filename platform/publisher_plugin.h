#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json_lines_log.h"

namespace platform {

// The publisher's native plugin and the device's locale. The stand-in records every call in
// "publisher_plugin.jsonl" in the data folder; tests script its answers.
class PublisherPlugin {
  public:
    // What the advertising-id lookup answers: the id, and how many reads of CheckIdfa() report it
    // still running. A lookup that never ends stands for a platform service that hangs.
    struct AdvertisingLookup {
        std::string id = "00000000-0000-0000-0000-000000000000";  // what a desktop without ad ids answers
        int checksWhileRunning = 1;
        bool neverEnds = false;
    };

    // The twelve values of one event, in the native call's order.
    struct Event {
        std::string name;
        std::int32_t level = 0;
        std::int32_t stage = 0;
        std::string context;
        std::string appVersion;
        std::string device;
        std::string deviceId;
        std::string deviceIdfa;
        std::string deviceOs;
        std::string fps;
        std::string source;
        std::string campaign;
    };

    PublisherPlugin();
    explicit PublisherPlugin(std::filesystem::path file);

    // The token is not recorded, only whether one came.
    void Init(const std::string& appToken, const std::string& gameId);
    void SendEvent(const Event& event);

    void DetermineAdvertisingInfo();
    // True while the lookup runs; each read counts as one check.
    [[nodiscard]] bool CheckIdfa();
    [[nodiscard]] std::string Idfa() const;

    // The two-letter language code of the default locale; throws when told to fail.
    [[nodiscard]] std::string DefaultLocaleLanguage() const;

    // Scripting for tests.
    void SetAdvertisingLookup(AdvertisingLookup lookup);
    // nullopt: the language of the process environment (LC_ALL, LC_MESSAGES, LANG), "en" for C.
    void SetLocaleLanguage(std::optional<std::string> language);
    void SetLocaleFails(bool fails);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    // The recorded events, in order.
    [[nodiscard]] std::vector<Event> Events() const;

  protected:
    void Record(const engine::Json& call) { log_.Append(call); }

  private:
    JsonLinesLog log_;
    mutable std::mutex mutex_;
    AdvertisingLookup lookup_;
    bool lookupStarted_ = false;
    int checksLeft_ = 0;
    std::optional<std::string> localeLanguage_;
    bool localeFails_ = false;
};

}  // namespace platform
