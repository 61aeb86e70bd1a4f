/*
 * Logs the publisher plugin's calls as JSON records and answers advertising-id and locale
 * questions from a script. SendEvent and Events are two halves of one format: the first writes an
 * event under fixed keys, the second reads the log back by the same keys. The lookup advances only
 * as CheckIdfa() is polled, with no thread or timer behind it. A mutex guards the scripted answers
 * and the lookup's progress; records are written outside it.
 */
#include "platform/publisher_plugin.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

// "pt_BR.UTF-8" -> "pt"; "C", "POSIX" and nothing at all count as English.
std::string LanguageOfLocaleName(const char* name) {
    std::string language;
    // isalpha and tolower need a value in the range of unsigned char, hence the casts. The scan
    // ends at the first non-letter, so "C.UTF-8" yields "c" and then "en".
    for (const char* c = name; c != nullptr && *c != '\0' && std::isalpha(static_cast<unsigned char>(*c));
         ++c) {
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    }
    if (language.empty() || language == "c" || language == "posix") {
        return "en";
    }
    return language;
}

std::string EnvironmentLanguage() {
    // The first variable that is set and not empty decides, even if it names no language: LC_ALL=C
    // with LANG=de_DE gives "en".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return LanguageOfLocaleName(value);
        }
    }
    return "en";
}

}  // namespace

PublisherPlugin::PublisherPlugin() : PublisherPlugin(JsonLinesLog::InDataFolder("publisher_plugin.jsonl")) {}
PublisherPlugin::PublisherPlugin(std::filesystem::path file) : log_(std::move(file)) {}

void PublisherPlugin::Init(const std::string& appToken, const std::string& gameId) {
    Record({{"call", "init"}, {"gameId", gameId}, {"hasAppToken", !appToken.empty()}});
}

void PublisherPlugin::SendEvent(const Event& event) {
    Record({{"call", "sendEvent"},
            {"name", event.name},
            {"level", event.level},
            {"stage", event.stage},
            {"context", event.context},
            {"appVersion", event.appVersion},
            {"device", event.device},
            {"deviceId", event.deviceId},
            {"deviceIdfa", event.deviceIdfa},
            {"deviceOs", event.deviceOs},
            {"fps", event.fps},
            {"source", event.source},
            {"campaign", event.campaign}});
}

std::vector<PublisherPlugin::Event> PublisherPlugin::Events() const {
    std::vector<Event> events;
    for (const auto& call : Calls()) {
        // Other calls share the log. For the sendEvent records, value() supplies a default for a
        // missing key, so one without "fps" still becomes an event.
        if (call.value("call", "") != "sendEvent") {
            continue;
        }
        Event e;
        e.name = call.value("name", "");
        e.level = call.value("level", 0);
        e.stage = call.value("stage", 0);
        e.context = call.value("context", "");
        e.appVersion = call.value("appVersion", "");
        e.device = call.value("device", "");
        e.deviceId = call.value("deviceId", "");
        e.deviceIdfa = call.value("deviceIdfa", "");
        e.deviceOs = call.value("deviceOs", "");
        e.fps = call.value("fps", "");
        e.source = call.value("source", "");
        e.campaign = call.value("campaign", "");
        events.push_back(std::move(e));
    }
    return events;
}

void PublisherPlugin::DetermineAdvertisingInfo() {
    {
        const std::lock_guard lock(mutex_);
        lookupStarted_ = true;
        // The count is copied from the script here, so a later SetAdvertisingLookup changes the id
        // and neverEnds at once, but the count only at the next start.
        checksLeft_ = lookup_.checksWhileRunning;
    }
    Record({{"call", "determineAdvertisingInfo"}});
}

bool PublisherPlugin::CheckIdfa() {
    const std::lock_guard lock(mutex_);
    if (!lookupStarted_) {
        return false;
    }
    if (lookup_.neverEnds) {
        return true;
    }
    // With checksWhileRunning at 2, two calls answer true and the third false. Idfa() reads the
    // same counter without lowering it.
    if (checksLeft_ > 0) {
        --checksLeft_;
        return true;
    }
    return false;
}

std::string PublisherPlugin::Idfa() const {
    const std::lock_guard lock(mutex_);
    const bool done = lookupStarted_ && !lookup_.neverEnds && checksLeft_ == 0;
    return done ? lookup_.id : std::string();
}

std::string PublisherPlugin::DefaultLocaleLanguage() const {
    const std::lock_guard lock(mutex_);
    // A scripted failure wins over a scripted language, which is otherwise returned as given,
    // neither cut nor lower-cased.
    if (localeFails_) {
        throw std::runtime_error("java.util.Locale is not available");
    }
    return localeLanguage_ ? *localeLanguage_ : EnvironmentLanguage();
}

void PublisherPlugin::SetAdvertisingLookup(AdvertisingLookup lookup) {
    const std::lock_guard lock(mutex_);
    lookup_ = std::move(lookup);
}

void PublisherPlugin::SetLocaleLanguage(std::optional<std::string> language) {
    const std::lock_guard lock(mutex_);
    localeLanguage_ = std::move(language);
}

void PublisherPlugin::SetLocaleFails(bool fails) {
    const std::lock_guard lock(mutex_);
    localeFails_ = fails;
}

}  // namespace platform
