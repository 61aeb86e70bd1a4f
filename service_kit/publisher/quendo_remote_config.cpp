/*
 * Lays configuration documents over the values in force and hands them out by copy.
 * RemoteConfigRoutine drives the flow: LoadLocalGameConfig applies a document found on the device,
 * then an HTTP answer may be applied on top, both through ApplyDocument. That method feeds two
 * places: QuendoState gets the debug flags, the game configuration and its version, while the
 * other sections land in one process-wide state here, guarded by a mutex, from which the getters
 * copy. The server time request stands apart and blocks its caller.
 */
#include "service_kit/publisher/quendo_remote_config.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text_resources.h"
#include "service_kit/publisher/quendo_state.h"

namespace kit {

namespace {

// The mutex guards the five configuration values. The flag is atomic and read without the lock, so
// polling initialized() never waits for a document being stored.
struct RemoteConfigState {
    std::mutex mutex;
    QuendoRemoteJSONConfig remoteJsonConfig;
    QuendoGameSettings gameSettings;
    QuendoGameInternals gameInternalSettings;
    QuendoAdsConfig adsConfig;
    QuendoAdsInternals adsInternalSettings;
    std::atomic<bool> initialized{false};
};

// A local static is built on first use, which C++ makes thread-safe, so the order in which other
// static objects start does not matter.
RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
}

// Marks the routine finished however it ends: done, failed, or stopped with its owner.
struct MarkInitializedOnExit {
    MarkInitializedOnExit() = default;
    // A copy would raise the flag as soon as it was destroyed, while the routine was still
    // running.
    MarkInitializedOnExit(const MarkInitializedOnExit&) = delete;
    MarkInitializedOnExit& operator=(const MarkInitializedOnExit&) = delete;
    ~MarkInitializedOnExit() { State().initialized = true; }
};

// The cache name is made of outside text; it must stay one plain name inside the data folder.
bool IsPlainFileName(std::string_view name) {
    // The length 3 is given explicitly because the set ends in a zero character, which would
    // otherwise end the literal and drop out of the search. A game id of "a/b" is refused here, as
    // its name would point into a subfolder.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// No value means there is no cache to read or write: no engine is running, it has no data folder,
// or the name was refused. Only the refused name is logged.
std::optional<std::filesystem::path> CachePath(const std::string& gameId, const std::string& version) {
    const auto* engine = engine::Engine::TryCurrent();
    if (engine == nullptr || engine->options().dataDir.empty()) {
        return std::nullopt;
    }
    const std::string name = QuendoRemoteConfig::CacheName(gameId, version);
    if (!IsPlainFileName(name)) {
        engine::Debug::LogError("Configuration cache name refused: " + name);
        return std::nullopt;
    }
    return engine->options().dataDir / name;
}

// Does nothing when there is no usable path or the folder cannot be provided; the caller is not
// told.
void WriteCache(const std::string& jsonString, const std::string& gameId, const std::string& version) {
    if (const auto path = CachePath(gameId, version);
        path && engine::files::EnsureDirectory(path->parent_path())) {
        engine::files::WriteAtomically(*path, jsonString);
    }
}

// Lets a base URL be configured with or without closing slashes: "base//" becomes "base", so the
// paths appended later start with exactly one slash. Text of slashes alone becomes empty.
std::string TrimmedBase(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

}  // namespace

// Names both the cache file and the shipped resource, so a change here must be matched by the
// names of the shipped copies. Game "g1" at version "2.0" gives "GameConfig_g1_2.0".
std::string QuendoRemoteConfig::CacheName(std::string_view gameId, std::string_view version) {
    return "GameConfig_" + std::string(gameId) + "_" + std::string(version);
}

// The ids and the version are encoded because a slash or an ampersand inside one would otherwise
// shift the path or start another query value. The base URL goes in as configured, apart from its
// closing slashes.
std::string QuendoRemoteConfig::RequestUrl(const QuendoConfigRequest& request, std::int32_t requestId) {
    using engine::UrlEncode;
    return TrimmedBase(request.serverUrl) + "/mobile/configs/" + UrlEncode(request.gameId) + "/" +
           UrlEncode(request.appVersion) + "?request_id=" + std::to_string(requestId) +
           "&device_idfa=" + UrlEncode(request.deviceIdfa) + "&device_id=" + UrlEncode(request.deviceId);
}

engine::HttpHeaders QuendoRemoteConfig::AuthorizationHeaders(const std::string& appToken) {
    if (appToken.empty()) {
        return {};
    }
    return {{"Authorization", "Bearer " + appToken}};
}

// The text is parsed and checked to be an object before any shared value is touched. Reading the
// fields or storing them may still throw, so both callers run this inside a try block.
bool QuendoRemoteConfig::ApplyDocument(std::string_view text, bool downloaded, const std::string& gameId,
                                       const std::string& version) {
    // The document carries keys and secrets: the library's messages, which quote the text around
    // a fault, are withheld.
    engine::ParsedJson parsed = engine::ParseDocument(text, engine::JsonQuoting::Withheld);
    if (!parsed.json) {
        engine::Debug::LogError("Configuration document refused (" + parsed.error + "); it was not applied");
        return false;
    }
    const engine::Json& tree = *parsed.json;
    // Valid JSON such as [1] or 3 parses without error but has no sections to read.
    if (!tree.is_object()) {
        engine::Debug::LogError("Configuration document is not a JSON object; it was not applied");
        return false;
    }
    auto document = engine::ReadJson<QuendoRemoteJSONConfig>(tree, "remote configuration");

    auto& quendo = QuendoState::Instance();
    quendo.debugDevice = document.debug;
    quendo.mediationDebugger = document.mediation_debugger;
    QuendoLocalization::Setup(document.localization);

    // The range check runs on a copy, so remoteJsonConfig() still returns game_config as it was
    // read.
    RemoteGameConfig checked = document.game_config;
    checked.CheckRanges();
    auto gameConfig = std::make_shared<const RemoteGameConfig>(std::move(checked));
    // The game configuration's text starts as the one QuendoState already holds and is replaced
    // only if this document has a game_config that is not null.
    std::optional<std::string> gameConfigJson = quendo.remoteConfigJson();
    if (const auto it = tree.find("game_config"); it != tree.end() && !it->is_null()) {
        gameConfigJson = engine::WriteJson(*it);
    }
    // Copied now, because the document is moved away below and SetRemoteConfig needs the version
    // after that.
    const std::string documentVersion = document.version;
    {
        auto& state = State();
        // The lock covers only the assignments. It is released before the cache is written, so
        // getters do not wait for the disk.
        const std::lock_guard lock(state.mutex);
        state.gameSettings = document.game_settings;
        state.gameInternalSettings = document.internals;
        state.adsConfig = document.ad_config;
        state.adsInternalSettings = document.ad_internals;
        // Must stay last in this block: the lines above still read from the document.
        state.remoteJsonConfig = std::move(document);
    }
    // Local copies are not written back. A shipped copy saved here would become a cache file and
    // be preferred to the shipped resource at the next start.
    if (downloaded) {
        WriteCache(std::string(text), gameId, version);
    }
    quendo.SetRemoteConfig(std::move(gameConfig), std::move(gameConfigJson), documentVersion);
    return true;
}

QuendoRemoteConfig::LocalCopy QuendoRemoteConfig::LoadLocalGameConfig(const std::string& gameId,
                                                                      const std::string& version) {
    const std::string name = CacheName(gameId, version);
    std::string text;
    // Reading has its own try block, so a failure leaves the text empty and the shipped copy still
    // gets its turn.
    try {
        if (const auto path = CachePath(gameId, version)) {
            text = engine::files::ReadAll(*path, engine::kMaxJsonBytes).value_or(std::string());
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("LoadLocalGameConfig exception: ") + e.what());
        text.clear();
    }
    try {
        if (!text.empty()) {
            if (ApplyDocument(text, false, gameId, version)) {
                return LocalCopy::Cache;
            }
            // A damaged cache is no worse than none: the shipped copy is still good.
            engine::Debug::LogError("Configuration cache " + name + " is damaged; trying the shipped copy");
        }
        const auto shipped = engine::Engine::Current().resources().Load(name);
        if (shipped && !shipped->empty() && ApplyDocument(*shipped, false, gameId, version)) {
            return LocalCopy::Shipped;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("LoadLocalGameConfig Resources exception: ") + e.what());
    }
    return LocalCopy::None;
}

// The text is not parsed here. If it is malformed, LoadLocalGameConfig finds out when it reads the
// file and turns to the shipped copy.
void QuendoRemoteConfig::EmbedConfig(const std::string& jsonString, const std::string& gameId) {
    WriteCache(jsonString, gameId, engine::Application::version());
}

// The request is taken by value because it must live in the coroutine's frame across the wait; a
// reference could outlast the caller's object.
engine::Routine QuendoRemoteConfig::RemoteConfigRoutine(QuendoConfigRequest request) {
    // Declared before the first exit, so each co_return and an early destruction of the frame pass
    // through its destructor.
    const MarkInitializedOnExit markInitialized;
    const LocalCopy local = LoadLocalGameConfig(request.gameId, request.appVersion);
    if (request.serverUrl.empty()) {
        // The ordinary case of a game without a live server, so no warning unless nothing applied.
        switch (local) {
            case LocalCopy::Shipped:
                engine::Debug::Log(
                    "No configuration server is set: the game runs on its shipped configuration");
                break;
            case LocalCopy::Cache:
                engine::Debug::Log(
                    "No configuration server is set: the game runs on the configuration its last server "
                    "answer left");
                break;
            case LocalCopy::None:
                engine::Debug::LogWarning(
                    "No configuration server is set and no configuration of this version was found: the game "
                    "runs on its defaults");
                break;
        }
        co_return;
    }

    // Both bounds have nine digits, so the id has nine digits too.
    const std::int32_t requestId = engine::Random::Range(100000000, 900000000);
    // A larger answer could not be applied anyway; the transfer stops at the limit.
    const std::shared_ptr<engine::HttpRequest> http = engine::Engine::Current().http().Get(
        RequestUrl(request, requestId), AuthorizationHeaders(request.appToken), request.timeout,
        engine::kMaxJsonBytes);
    // The condition holds its own share of the request and gives control back between checks
    // instead of blocking the thread.
    co_await engine::WaitUntil([http] { return http->IsDone(); });

    if (http->Result() == engine::HttpResult::ConnectionError) {
        engine::Debug::Log("Error: " + http->Error());
        co_return;
    }
    // Only the size is logged, since the body carries keys.
    engine::Debug::Log("Configuration response: " + std::to_string(http->Body().size()) + " bytes");
    if (http->ResponseCode() == 200) {
        try {
            // The result is not needed: a refused document has logged its reason and the local
            // values stay in force. The same holds for any status other than 200.
            ApplyDocument(http->Body(), true, request.gameId, request.appVersion);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Configuration response not applied: ") + e.what());
        }
    }
}

// True means the routine has ended, not that a configuration was applied; after a failed start the
// defaults may be in force.
bool QuendoRemoteConfig::initialized() {
    return State().initialized.load();
}

std::string QuendoRemoteConfig::version() {
    return QuendoState::Instance().configVersion();
}

// Returns a copy made under the lock, as do the getters below. Two calls can straddle a new
// document, so a caller that needs matching sections should take them from one copy of this.
QuendoRemoteJSONConfig QuendoRemoteConfig::remoteJsonConfig() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.remoteJsonConfig;
}

QuendoGameSettings QuendoRemoteConfig::gameSettings() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.gameSettings;
}

QuendoGameInternals QuendoRemoteConfig::gameInternalSettings() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.gameInternalSettings;
}

QuendoAdsConfig QuendoRemoteConfig::adsConfig() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.adsConfig;
}

QuendoAdsInternals QuendoRemoteConfig::adsInternalSettings() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    return state.adsInternalSettings;
}

// The fields are reset one by one because a mutex cannot be assigned. Empty braces bring back the
// declared defaults, such as 35 for between_interstitial; a new field needs its own line here.
void QuendoRemoteConfig::Reset() {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.remoteJsonConfig = {};
    state.gameSettings = {};
    state.gameInternalSettings = {};
    state.adsConfig = {};
    state.adsInternalSettings = {};
    state.initialized = false;
}

// Holds the calling thread until the answer or the time-out. Connection failures, other status
// codes and unreadable bodies all give -1, so callers must test for it before using the value as a
// time.
std::int32_t QuendoServerManager::GetServerTime(const std::string& serverUrl, const std::string& appToken) {
    if (serverUrl.empty()) {
        engine::Debug::LogWarning("Publisher server not set; no server time");
        return -1;
    }
    const engine::HttpClient client;
    const engine::HttpResponse response = client.GetBlocking(
        TrimmedBase(serverUrl) + "/info", QuendoRemoteConfig::AuthorizationHeaders(appToken), InfoTimeout,
        engine::kMaxJsonBytes);
    if (response.result != engine::HttpResult::Success || response.code != 200) {
        return -1;
    }
    const engine::ParsedJson parsed = engine::ParseDocument(response.body, engine::JsonQuoting::Withheld);
    if (!parsed.json || !parsed.json->is_object()) {
        engine::Debug::LogError("Error parsing server response: " +
                                (parsed.json ? std::string("not a JSON object") : parsed.error));
        return -1;
    }
    return engine::ReadJson<QuendoServerTime>(*parsed.json, "server time").ts_int;
}

}  // namespace kit
