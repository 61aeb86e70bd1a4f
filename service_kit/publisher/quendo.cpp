/*
 * Starts one scene component that survives scene changes, collects the device's ids and the remote
 * configuration, and then reports progress, economy, frame rate and attribution events through
 * QuendoPlatformManager. Shared state sits in a single QuendoStatics, so the calls work from
 * static methods: a few atomics are read directly, the rest goes through Locked. Init moves the
 * state from Initial to Initializing and StartupRoutine moves it on to Initialized. Attribution
 * updates that arrive earlier wait in a queue, which Update empties once that state is reached.
 * Progress, attribution and the no-ads choice are also kept in a JSON settings file that Init
 * reads back. The ad calls go on to KitServices, with banners and interstitials held back once
 * NoAds has been called.
 */
#include "service_kit/publisher/quendo.h"

#include <atomic>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/wall_clock.h"
#include "platform/device_info.h"
#include "platform/platform.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/publisher/quendo_app_settings.h"
#include "service_kit/publisher/quendo_debug.h"
#include "service_kit/publisher/quendo_platform_manager.h"
#include "service_kit/publisher/quendo_remote_config.h"

namespace kit {

namespace {

// Several values exist twice: as a live field here, which the getters return, and inside settings,
// which SaveSettings writes to disk. Code that changes source, campaign, creative, tracker,
// externalDeviceId, sourceAppId or noAds must set both, or the running game and the file disagree.
struct QuendoStatics {
    std::atomic<Quendo::State> currentState{Quendo::State::Initial};
    // Frames counted by Update since PingRoutine last took the number and set it back to zero.
    std::atomic<int> framesCountFPS{0};
    std::atomic<bool> levelStarted{false};
    std::atomic<bool> stageStarted{false};

    mutable std::mutex mutex;  // guards everything below
    engine::Handle<Quendo> instance;
    QuendoSavedSettings settings;
    std::string trackingPopupStatus;
    // UTC Unix seconds of the latest focus loss or pause; 0 means there has been none, and
    // OnApplicationFocus then does not restart.
    std::int64_t timePause = 0;
    std::string appVersion;
    std::string device;
    std::string deviceId;
    std::string deviceIDFA;
    std::string deviceOS;
    std::string quendoSavePath;
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string externalDeviceId;
    std::string sourceAppId;
    bool noAds = false;
    QuendoServerSettings servers;  // the app token among them: never logged
    std::string gameId;
    // Attribution updates in order of arrival, waiting for the Initialized state; WhenInitialized
    // caps the length at MaxPendingUpdates.
    std::deque<std::function<void()>> pendingUpdates;
};

// A function-local static is built on first use, and the language makes that thread-safe, so
// callers need no set-up order.
QuendoStatics& Statics() {
    static QuendoStatics statics;
    return statics;
}

// Runs the callable with the mutex held and returns its result by value, so what leaves the lock
// is a copy. The mutex is not recursive: the callable must not call Locked again, nor anything
// that does, such as SaveSettings, LoadSettings, SendEvent or a getter like deviceId().
template <class F>
auto Locked(F&& read) {
    auto& s = Statics();
    const std::lock_guard lock(s.mutex);
    return read(s);
}

// Writes compact JSON. Invalid UTF-8 is replaced instead of making dump throw, which matters
// because names and campaign strings come from outside.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::int64_t UnixNow() {
    return engine::DateTime::UtcNow().ToUnixSeconds();
}

// Without a running engine the answer is false, so WhenInitialized queues the update instead of
// running it.
bool OnMainThread() {
    const auto* engine = engine::Engine::TryCurrent();
    return engine != nullptr && engine->IsMainThread();
}

}  // namespace

// ordered_json keeps the keys in the order they are added here, so the text has a stable layout.
// The same text goes into the settings file and into the conversion_data_saved event, so a new key
// shows up in both.
std::string ToJson(const QuendoSavedSettings& settings) {
    nlohmann::ordered_json json;
    json["deviceId"] = settings.deviceId;
    json["source"] = settings.source;
    json["campaign"] = settings.campaign;
    json["creative"] = settings.creative;
    json["tracker"] = settings.tracker;
    json["externalDeviceId"] = settings.externalDeviceId;
    json["sourceAppId"] = settings.sourceAppId;
    json["level"] = settings.level;
    json["stage"] = settings.stage;
    json["trackingPopupShown"] = settings.trackingPopupShown;
    json["noads"] = settings.noads;
    return Dump(json);
}

// A failed look-up is logged and gives an empty id, so Init carries on instead of ending with an
// exception halfway through.
std::string QuendoConfig::gameId() {
    try {
        return KitServices::CurrentAppMarketConfig().quendoGameId;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Quendo: no game id: ") + e.what());
        return {};
    }
}

// ---- start and state ----

void Quendo::Init() {
    auto& s = Statics();
    State expected = State::Initial;
    // The exchange lets exactly one caller leave Initial, even if two threads call at the same
    // moment; the loser sees another state and returns without creating a second object.
    if (!s.currentState.compare_exchange_strong(expected, State::Initializing)) {
        engine::Debug::LogWarning("Quendo.Init: already started; ignored");
        return;
    }
    const std::string dataFolder = engine::Application::persistentDataPath();
    auto& object = engine::Engine::Current().CreateGameObject(ObjectName);
    engine::DontDestroyOnLoad(object);
    auto& component = object.AddComponent<Quendo>();
    {
        const std::lock_guard lock(s.mutex);
        // Without a data folder nothing is persisted, rather than writing to the file system's root.
        s.quendoSavePath = dataFolder.empty() ? std::string() : dataFolder + "/" + SettingsFileName;
        // The path must be set before LoadSettings reads it, and settings go back to defaults
        // first because LoadSettings leaves them alone when there is no usable file.
        s.instance = component;
        s.settings = QuendoSavedSettings{};
    }
    LoadSettings();

    const auto& deviceInfo = platform::CurrentDevice();
    bool newDeviceId = false;
    {
        const std::lock_guard lock(s.mutex);
        s.appVersion = engine::Application::version();
        s.device = deviceInfo.model;
        // A stored id wins over the device's current one, so the id stays the same between runs
        // even if the platform later reports another. The flag puts the save off until the lock is
        // released, since SaveSettings takes it again.
        if (s.settings.deviceId.empty()) {
            s.settings.deviceId = deviceInfo.uniqueIdentifier;
            newDeviceId = true;
        }
    }
    if (newDeviceId) {
        SaveSettings();
    }
    const AppSettings appSettings = AppSettingsResolver::Load();
    const std::string gameId = QuendoConfig::gameId();
    {
        const std::lock_guard lock(s.mutex);
        // Copies the loaded settings into the live fields before the coroutine starts, because
        // StartupRoutine builds its request from deviceId, servers and gameId.
        s.deviceId = s.settings.deviceId;
        s.source = s.settings.source;
        s.campaign = s.settings.campaign;
        s.noAds = s.settings.noads;
        s.deviceOS = deviceInfo.operatingSystem;
        s.servers = appSettings.quendo;
        s.gameId = gameId;
    }
    // Init returns with the state still at Initializing; the rest happens over later frames, and
    // WaitForInit is the way to wait for it.
    component.StartCoroutine(component.StartupRoutine());
}

Quendo::State Quendo::CurrentState() {
    return Statics().currentState.load();
}

void Quendo::SetCurrentState(State state) {
    Statics().currentState = state;
}

// Starts Quendo if nobody has, then polls. Running out of time is logged and ends the wait
// normally, so a caller that needs to know must look at CurrentState; the start-up itself is not
// cancelled and may still finish later. The limit is checked before each sleep, so with a limit of
// 10 and an interval of 0.5 the wait can last about 10.5 seconds.
engine::Routine Quendo::WaitForInit(double checkInterval, double limit) {
    if (CurrentState() == State::Initial) {
        Init();
    }
    const engine::WallDeadline deadline(limit);
    while (CurrentState() != State::Initialized) {
        if (deadline.Passed()) {
            engine::Debug::LogError("Quendo did not initialize within " +
                                    std::to_string(static_cast<int>(limit)) +
                                    " s; start-up goes on without it");
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(checkInterval);
    }
}

engine::Routine Quendo::StartupRoutine() {
    // Comes first because the request below carries deviceIDFA; if the look-up runs out of time
    // the request goes out with that field as it was.
    co_await AdvertisingIdRoutine();

    const QuendoConfigRequest request = Locked([](const QuendoStatics& s) {
        QuendoConfigRequest r;
        r.serverUrl = s.servers.configServerUrl;
        r.appToken = s.servers.appToken;
        r.gameId = s.gameId;
        r.appVersion = engine::Application::version();
        r.deviceIdfa = s.deviceIDFA;
        r.deviceId = s.deviceId;
        return r;
    });
    // Started beside this routine rather than awaited, so that the deadline below can end the
    // wait.
    StartCoroutine(QuendoRemoteConfig::RemoteConfigRoutine(request));
    // The routine ends on its own within its request's time-out; this only guards against a
    // request that never completes.
    const engine::WallDeadline deadline(RemoteConfigLimit);
    while (!QuendoRemoteConfig::initialized()) {
        if (deadline.Passed()) {
            engine::Debug::LogError(
                "Quendo: the remote configuration did not finish loading in time; going on "
                "with the configuration in force");
            break;
        }
        co_await engine::WaitForSecondsRealtime(0.1);
    }

    const std::string configVersion = QuendoRemoteConfig::version();
    const auto [token, gameId] = Locked([&configVersion](QuendoStatics& s) {
        // A version named by the remote configuration replaces the app's own in later events and
        // in appVersion(); an empty one leaves the app's version in place.
        if (!configVersion.empty()) {
            s.appVersion = configVersion;
        }
        return std::pair(s.servers.appToken, s.gameId);
    });
    // The platform manager is set up before the state changes, since WhenInitialized may send
    // events as soon as it sees Initialized. There is no co_await from here to app_start, so that
    // event is sent before this routine gives way to other work.
    QuendoPlatformManager::Init(token, gameId);
    SetCurrentState(State::Initialized);
    SendEvent("app_start", "");
    StartCoroutine(PingRoutine());
}

// Polls the plugin once per frame for as long as CheckIdfa returns true. On time-out only this
// routine ends: deviceIDFA is left unchanged and StartupRoutine continues.
engine::Routine Quendo::AdvertisingIdRoutine() {
    // The shared_ptr is held across the suspensions, so the plugin outlives the wait even if the
    // platform swaps it meanwhile.
    const std::shared_ptr<platform::PublisherPlugin> plugin = platform::Current().publisherPlugin;
    plugin->DetermineAdvertisingInfo();
    const engine::WallDeadline deadline(AdvertisingIdLimit);
    while (plugin->CheckIdfa()) {
        if (deadline.Passed()) {
            engine::Debug::LogError(
                "Quendo: the advertising id lookup did not finish in time; going on without it");
            co_return;
        }
        co_await engine::NextFrame{};
    }
    const std::string idfa = plugin->Idfa();
    Locked([&idfa](QuendoStatics& s) {
        s.deviceIDFA = idfa;
        return 0;
    });
}

// Wakes about once a second, turns the frame count into a rate, and sends the collected rates as a
// ping when the level state changes or after PingWakeUps wake-ups. One ping therefore covers time
// inside a level or outside one, not both.
engine::Routine Quendo::PingRoutine() {
    auto& s = Statics();
    double last = engine::Time::unscaledTime();
    int count = 0;
    bool rememberedLevelStarted = s.levelStarted.load();
    std::vector<int> samples;
    s.framesCountFPS = 0;
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0);
        ++count;
        // Reading and clearing in one atomic step loses no frame that Update counts in between.
        const int frames = s.framesCountFPS.exchange(0);
        const double now = engine::Time::unscaledTime();
        const double elapsed = now - last;
        last = now;
        // Divides by the time really elapsed, because a wake-up can come late: 60 frames in 1.25 s
        // give 48. The result is cut to a whole number, and an elapsed time of zero gives 0
        // instead of a division by zero.
        const int sample = elapsed > 0 ? static_cast<int>(frames / elapsed) : 0;

        const bool levelStartedNow = s.levelStarted.load();
        if (levelStartedNow != rememberedLevelStarted || count >= PingWakeUps) {
            const auto [level, stage] = Locked([rememberedLevelStarted](const QuendoStatics& st) {
                // The samples belong to the state before this wake-up, so the remembered flag
                // decides. When a level has just started, the ping closes the time outside it and
                // carries 0 and 0; when one has just ended, it still carries the saved level and
                // stage.
                return rememberedLevelStarted ? std::pair(st.settings.level, st.settings.stage)
                                              : std::pair(std::int32_t{0}, std::int32_t{0});
            });
            SendFPSEvent("ping", level, stage, engine::WriteJson(samples));
            samples.clear();
            count = 0;
        }
        // A sample taken across a change of the level state is dropped.
        if (levelStartedNow == rememberedLevelStarted) {
            // Added after the ping, so on a ping caused by the count the current sample opens the
            // next batch. If PingWakeUps were 10, the first ping would carry 9 samples and the
            // next one, with the state unchanged, 10.
            samples.push_back(sample);
        }
        rememberedLevelStarted = levelStartedNow;
    }
}

// ---- component ----

void Quendo::OnEnable() {
    logListener_ = engine().logMessageReceived.Add(&QuendoDebug::LogCallback);
}

// Resetting the stored registration makes a second disable harmless and lets OnEnable register
// afresh.
void Quendo::OnDisable() {
    if (logListener_) {
        engine().logMessageReceived.Remove(*logListener_);
        logListener_.reset();
    }
}

// Runs once per frame; this is what delivers attribution updates queued before start-up ended or
// from another thread.
void Quendo::Update() {
    ++Statics().framesCountFPS;
    RunPendingUpdates();
}

// Losing focus stores the time; gaining it again after at least BackgroundRestartSeconds counts as
// a new start, so the platform manager is set up again and app_start is sent. A shorter absence
// sends nothing.
void Quendo::OnApplicationFocus(bool focused) {
    const std::int64_t now = UnixNow();
    if (!focused) {
        Locked([now](QuendoStatics& s) { return s.timePause = now; });
        return;
    }
    const auto [restart, token, gameId] = Locked([now](const QuendoStatics& s) {
        return std::tuple(s.timePause > 0 && now - s.timePause >= BackgroundRestartSeconds,
                          s.servers.appToken, s.gameId);
    });
    if (restart) {
        QuendoPlatformManager::Init(token, gameId);
        SendEvent("app_start", "");
    }
}

// Stores the same time stamp as a focus loss; whichever comes last wins. The return is handled in
// OnApplicationFocus alone.
void Quendo::OnApplicationPause(bool paused) {
    if (paused) {
        const std::int64_t now = UnixNow();
        Locked([now](QuendoStatics& s) { return s.timePause = now; });
    }
}

// ---- settings file ----

void Quendo::LoadSettings() {
    const std::string path = quendoSavePath();
    if (path.empty() || !std::filesystem::exists(path)) {
        return;
    }
    const auto text = engine::files::ReadAll(path, engine::kMaxJsonBytes);
    const auto tree = text ? engine::ParseDocument(*text).json : std::nullopt;
    if (!tree || !tree->is_object()) {
        engine::Debug::LogError("Quendo save file was invalid!");
        return;
    }
    auto loaded = engine::ReadJson<QuendoSavedSettings>(*tree, SettingsFileName);
    Locked([&loaded](QuendoStatics& s) {
        s.settings = std::move(loaded);
        return 0;
    });
}

void Quendo::SaveSettings() {
    // Path and text are taken under one lock, so the text is a consistent snapshot, and the disk
    // is written after release so that getters do not wait for it. A failed write is logged and
    // the values stay in memory.
    const auto [path, text] =
        Locked([](const QuendoStatics& s) { return std::pair(s.quendoSavePath, ToJson(s.settings)); });
    if (path.empty()) {
        return;
    }
    if (!engine::files::EnsureDirectory(std::filesystem::path(path).parent_path()) ||
        !engine::files::WriteAtomically(path, text)) {
        engine::Debug::LogError("Setting save exception: could not write " + path);
    }
}

QuendoSavedSettings Quendo::SavedSettings() {
    return Locked([](const QuendoStatics& s) { return s.settings; });
}

std::string Quendo::quendoSavePath() {
    return Locked([](const QuendoStatics& s) { return s.quendoSavePath; });
}

// ---- events ----

void Quendo::SendEvent(const std::string& eventName, const std::string& context) {
    const auto [level, stage] =
        Locked([](const QuendoStatics& s) { return std::pair(s.settings.level, s.settings.stage); });
    SendEvent(eventName, level, stage, context);
}

void Quendo::SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                       const std::string& context) {
    const auto s = Locked([](const QuendoStatics& st) {
        return std::tuple(st.appVersion, st.device, st.deviceId, st.deviceIDFA, st.deviceOS);
    });
    QuendoPlatformManager::SendEvent(eventName, level, stage, context, std::get<0>(s), std::get<1>(s),
                                     std::get<2>(s), std::get<3>(s), std::get<4>(s), "");
}

// Same path as SendEvent, but the context is empty and the last argument carries the frame rates,
// which SendEvent leaves empty.
void Quendo::SendFPSEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                          const std::string& fps) {
    const auto s = Locked([](const QuendoStatics& st) {
        return std::tuple(st.appVersion, st.device, st.deviceId, st.deviceIDFA, st.deviceOS);
    });
    QuendoPlatformManager::SendEvent(eventName, level, stage, "", std::get<0>(s), std::get<1>(s),
                                     std::get<2>(s), std::get<3>(s), std::get<4>(s), fps);
}

// The order matters: the level is stored before SaveSettings takes its snapshot, and the flag is
// raised last, so a PingRoutine that sees the flag also finds the new level.
void Quendo::LevelStart(std::int32_t level) {
    SendEvent("level_start", level, 0, "");
    Locked([level](QuendoStatics& s) { return s.settings.level = level; });
    SaveSettings();
    Statics().levelStarted = true;
}

// Lowers the flag but keeps settings.level, which PingRoutine still needs for the ping that closes
// this level.
void Quendo::LevelComplete(std::int32_t level, const std::string& context) {
    SendEvent("level_complete", level, 0, context);
    Statics().levelStarted = false;
}

void Quendo::LevelFail(std::int32_t level, const std::string& context) {
    SendEvent("level_fail", level, 0, context);
    Statics().levelStarted = false;
}

// Just the stage is stored here; the level goes out with the event, while the saved one stays as
// LevelStart set it. PingRoutine does not split its samples by stageStarted.
void Quendo::StageStart(std::int32_t level, std::int32_t stage) {
    SendEvent("stage_start", level, stage, "");
    Locked([stage](QuendoStatics& s) { return s.settings.stage = stage; });
    SaveSettings();
    Statics().stageStarted = true;
}

void Quendo::StageComplete(std::int32_t level, std::int32_t stage, const std::string& context) {
    SendEvent("stage_complete", level, stage, context);
    Statics().stageStarted = false;
}

void Quendo::StageFail(std::int32_t level, std::int32_t stage, const std::string& context) {
    SendEvent("stage_fail", level, stage, context);
    Statics().stageStarted = false;
}

// For amount 50, total 250 and place shop this gives {"amount":50,"total":250,"place":"shop"}. The
// amount is passed on with its sign unchanged, so the event name is what tells income from
// outcome.
std::string Quendo::EconomyContext(std::int32_t amount, std::int32_t total, const std::string& place) {
    nlohmann::ordered_json json;
    json["amount"] = amount;
    json["total"] = total;
    json["place"] = place;
    return Dump(json);
}

void Quendo::SoftIncome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("soft_income", EconomyContext(amount, total, place));
}

void Quendo::SoftOutcome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("soft_outcome", EconomyContext(amount, total, place));
}

void Quendo::HardIncome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("hard_income", EconomyContext(amount, total, place));
}

void Quendo::HardOutcome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("hard_outcome", EconomyContext(amount, total, place));
}

// ---- attribution ----

void Quendo::WhenInitialized(std::function<void()> update) {
    if (CurrentState() == State::Initialized && OnMainThread()) {
        RunPendingUpdates();  // the ones that came first go first
        try {
            update();
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("Quendo: attribution update failed: ") + e.what());
        }
        return;
    }
    bool dropped = false;
    Locked([&](QuendoStatics& s) {
        // A full queue gives up its oldest entry, so the newest attribution survives. The flag
        // moves the error message outside the lock, so that log listeners do not run while it is
        // held.
        if (s.pendingUpdates.size() >= MaxPendingUpdates) {
            s.pendingUpdates.pop_front();
            dropped = true;
        }
        s.pendingUpdates.push_back(std::move(update));
        return 0;
    });
    if (dropped) {
        engine::Debug::LogError(
            "Quendo: too many attribution updates wait for start-up; the oldest was dropped");
    }
}

void Quendo::RunPendingUpdates() {
    if (CurrentState() != State::Initialized) {
        return;
    }
    // The queue is swapped out under the lock and run without it, because the updates call Locked
    // and SaveSettings themselves. An update queued from another thread meanwhile lands in the
    // fresh queue and waits for the next pass.
    auto pending = Locked([](QuendoStatics& s) { return std::exchange(s.pendingUpdates, {}); });
    for (auto& update : pending) {
        try {
            update();
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("Quendo: attribution update failed: ") + e.what());
        }
    }
}

void Quendo::SendConversionData(std::map<std::string, std::string> conversionDataDictionary,
                                std::string conversionData) {
    // The closure owns its strings, since it may run many frames after the caller has returned.
    WhenInitialized([dictionary = std::move(conversionDataDictionary), data = std::move(conversionData)] {
        SendEvent("conversion_data", data);
        // Tells a missing key from an empty value: only a missing one falls through to the next
        // choice, while an empty string is kept.
        const auto text = [&dictionary](const char* key) -> std::optional<std::string> {
            const auto it = dictionary.find(key);
            return it == dictionary.end() ? std::nullopt : std::optional(it->second);
        };
        std::string source;
        std::string campaign;
        std::string creative;
        // A missing af_status counts as not organic. With media_source netA, no campaign and adset
        // B, the result is source netA, campaign Unknown and creative B, as af_adset is tried
        // first, then adset, then adset_id.
        if (text("af_status").value_or("Unknown") == "Organic") {
            source = campaign = creative = "Organic";
        } else {
            source = text("media_source").value_or("Unknown");
            campaign = text("campaign").value_or("Unknown");
            creative =
                text("af_adset").value_or(text("adset").value_or(text("adset_id").value_or("Unknown")));
        }
        const std::string saved = Locked([&](QuendoStatics& s) {
            s.source = source;
            s.campaign = campaign;
            s.creative = creative;
            s.settings.source = source;
            s.settings.campaign = campaign;
            s.settings.creative = creative;
            return ToJson(s.settings);
        });
        SendEvent("conversion_data_saved", saved);
    });
}

void Quendo::SendAttribution(std::string attributionSource, std::string attributionCampaign,
                             std::string attributionCreative, std::string attributionTrackerToken,
                             std::string attributionExternalDeviceId, std::string attributionAdgroup) {
    WhenInitialized([source = std::move(attributionSource), campaign = std::move(attributionCampaign),
                     creative = std::move(attributionCreative), tracker = std::move(attributionTrackerToken),
                     externalDeviceId = std::move(attributionExternalDeviceId),
                     sourceAppId = std::move(attributionAdgroup)] {
        Locked([&](QuendoStatics& s) {
            // Live and saved values change under one lock, so a concurrent SaveSettings cannot
            // write half of an attribution.
            s.source = s.settings.source = source;
            s.campaign = s.settings.campaign = campaign;
            s.creative = s.settings.creative = creative;
            s.tracker = s.settings.tracker = tracker;
            s.externalDeviceId = s.settings.externalDeviceId = externalDeviceId;
            s.sourceAppId = s.settings.sourceAppId = sourceAppId;
            return 0;
        });
        SaveSettings();
    });
}

// Takes effect at once instead of going through WhenInitialized; an attribution that runs later
// overwrites the source.
void Quendo::SetUserSource(const std::string& userSource) {
    Locked([&userSource](QuendoStatics& s) {
        s.source = s.settings.source = userSource;
        return 0;
    });
    SaveSettings();
}

void Quendo::TrackingPopupCallback(const std::string& status) {
    Locked([&status](QuendoStatics& s) { return s.trackingPopupStatus = status; });
}

// ---- pass-through ----

std::string Quendo::GetLocalizedText(const std::string& key, const QuendoLocalization::Value& val1,
                                     const QuendoLocalization::Value& val2,
                                     const QuendoLocalization::Value& val3,
                                     const QuendoLocalization::Value& val4,
                                     const QuendoLocalization::Value& val5) {
    return QuendoLocalization::GetLocalizedText(key, val1, val2, val3, val4, val5);
}

void Quendo::OverrideLanguage(QuendoLanguages language) {
    QuendoLocalization::OverrideLanguage(language);
}

// Address and token are copied out first, so the server call does not hold the lock.
std::int32_t Quendo::GetServerTime() {
    const auto [url, token] =
        Locked([](const QuendoStatics& s) { return std::pair(s.servers.serverUrl, s.servers.appToken); });
    return QuendoServerManager::GetServerTime(url, token);
}

// Sets the live flag and the saved one, so the choice applies at once and Init restores it on the
// next start. Rewarded ads are not affected.
void Quendo::NoAds() {
    Locked([](QuendoStatics& s) { return s.noAds = s.settings.noads = true; });
    SaveSettings();
    KitServices::Ads().HideBanner();
}

bool Quendo::RewardedAvailable(const std::string& /*adPlacement*/) {
    return KitServices::Ads().IsRewardedAdReady();
}

void Quendo::ShowRewarded(const std::string& adPlacement, std::function<void(bool)> callback) {
    KitServices::Ads().ShowRewardedAd(adPlacement, std::move(callback));
}

bool Quendo::InterstitialAvailable(const std::string& /*adPlacement*/) {
    return !noAds() && KitServices::Ads().IsInterstitialReadyForShow();
}

void Quendo::ShowInterstitial(const std::string& adPlacement, std::function<void()> callback) {
    // With ads switched off the callback runs immediately, inside this call, so a game that waits
    // for it goes on. It gets no result, so it cannot tell a shown ad from a skipped one.
    if (noAds()) {
        if (callback) {
            callback();
        }
        return;
    }
    KitServices::Ads().ShowInterstitial(adPlacement, [callback = std::move(callback)](bool) {
        if (callback) {
            callback();
        }
    });
}

void Quendo::ShowBanner() {
    if (!noAds()) {
        KitServices::Ads().ShowBanner();
    }
}

void Quendo::ShowRatePopup() {
    // The dialog needs the component as its host, so this works only while the object made by Init
    // exists.
    Quendo* host = instance();
    if (host == nullptr) {
        engine::Debug::LogError("Quendo.ShowRatePopup before Quendo.Init; ignored");
        return;
    }
    KitServices::AppStore().ShowRateUsDialog(*host);
}

// ---- values ----

bool Quendo::debugDevice() {
    return QuendoState::Instance().debugDevice.load();
}
bool Quendo::mediationDebugger() {
    return QuendoState::Instance().mediationDebugger.load();
}
std::shared_ptr<const RemoteGameConfig> Quendo::remoteConfig() {
    return QuendoState::Instance().remoteConfig();
}
std::optional<std::string> Quendo::remoteConfigJson() {
    return QuendoState::Instance().remoteConfigJson();
}
std::string Quendo::appVersion() {
    std::string version = Locked([](const QuendoStatics& s) { return s.appVersion; });
    // Before Init it is the app's own version already.
    if (version.empty()) {
        // Asks the engine only while neither Init nor the remote configuration has set a version;
        // with no engine either, the result is empty.
        if (const auto* engine = engine::Engine::TryCurrent()) {
            version = engine->options().version;
        }
    }
    return version;
}
std::string Quendo::device() {
    return Locked([](const QuendoStatics& s) { return s.device; });
}
std::string Quendo::deviceId() {
    return Locked([](const QuendoStatics& s) { return s.deviceId; });
}
std::string Quendo::deviceIDFA() {
    return Locked([](const QuendoStatics& s) { return s.deviceIDFA; });
}
std::string Quendo::deviceOS() {
    return Locked([](const QuendoStatics& s) { return s.deviceOS; });
}
std::string Quendo::source() {
    return Locked([](const QuendoStatics& s) { return s.source; });
}
std::string Quendo::campaign() {
    return Locked([](const QuendoStatics& s) { return s.campaign; });
}
std::string Quendo::creative() {
    return Locked([](const QuendoStatics& s) { return s.creative; });
}
std::string Quendo::tracker() {
    return Locked([](const QuendoStatics& s) { return s.tracker; });
}
std::string Quendo::externalDeviceId() {
    return Locked([](const QuendoStatics& s) { return s.externalDeviceId; });
}
std::string Quendo::sourceAppId() {
    return Locked([](const QuendoStatics& s) { return s.sourceAppId; });
}
bool Quendo::noAds() {
    return Locked([](const QuendoStatics& s) { return s.noAds; });
}
bool Quendo::levelStarted() {
    return Statics().levelStarted.load();
}
bool Quendo::stageStarted() {
    return Statics().stageStarted.load();
}
std::string Quendo::trackingPopupStatus() {
    return Locked([](const QuendoStatics& s) { return s.trackingPopupStatus; });
}
// The lock covers reading the handle, not the life of the component, so use the pointer at once
// and do not store it.
Quendo* Quendo::instance() {
    return Locked([](const QuendoStatics& s) { return s.instance.Get(); });
}

// Clears the fields one by one, since a struct holding a mutex and atomics cannot be assigned; a
// field added to QuendoStatics needs a line here or it keeps its old value. Queued updates are
// discarded without running, and the scene object is released from the handle but not destroyed
// here.
void Quendo::ResetStatics() {
    auto& s = Statics();
    s.currentState = State::Initial;
    s.framesCountFPS = 0;
    s.levelStarted = false;
    s.stageStarted = false;
    {
        const std::lock_guard lock(s.mutex);
        s.instance.Reset();
        s.settings = {};
        s.trackingPopupStatus.clear();
        s.timePause = 0;
        s.appVersion.clear();
        s.device.clear();
        s.deviceId.clear();
        s.deviceIDFA.clear();
        s.deviceOS.clear();
        s.quendoSavePath.clear();
        s.source.clear();
        s.campaign.clear();
        s.creative.clear();
        s.tracker.clear();
        s.externalDeviceId.clear();
        s.sourceAppId.clear();
        s.noAds = false;
        s.servers = {};
        s.gameId.clear();
        s.pendingUpdates.clear();
    }
    // Called after the lock is released, so these resets are free to use Quendo's own getters.
    QuendoRemoteConfig::Reset();
    QuendoLocalization::Reset();
    QuendoDebug::Reset();
}

}  // namespace kit
