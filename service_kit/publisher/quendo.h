#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "service_kit/base/config/remote_game_config.h"
#include "service_kit/publisher/quendo_localization.h"

namespace kit {

// The publisher's settings file, "QuendoSettings.json" in the data folder.
struct QuendoSavedSettings {
    std::string deviceId;
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string externalDeviceId;
    std::string sourceAppId;
    std::int32_t level = 0;
    std::int32_t stage = 0;
    bool trackingPopupShown = false;
    bool noads = false;
};
BLOMP_JSON_RECORD(QuendoSavedSettings, deviceId, source, campaign, creative, tracker, externalDeviceId,
                  sourceAppId, level, stage, trackingPopupShown, noads);

// The record as JSON text with its keys in the file's order.
std::string ToJson(const QuendoSavedSettings& settings);

// The publisher's game id: the Google Play block of the app registry settings.
class QuendoConfig {
  public:
    // "" with an error logged when the app registry settings cannot be read.
    static std::string gameId();
};

// The publisher's platform SDK: a static facade, and the component on its own scene object
// "[Quendo]" that Init creates. Its events leave through the native plugin once it is
// Initialized; earlier ones are dropped. Main thread, except that events may be sent and the
// values read from any thread.
class Quendo final : public engine::GameBehaviour {
  public:
    enum class State : std::int32_t { Initial = 0, Initializing = 1, Initialized = 2 };

    static constexpr const char* SettingsFileName = "QuendoSettings.json";
    static constexpr const char* ObjectName = "[Quendo]";
    // Start-up never waits longer than these (seconds of wall time, headless too) before going on
    // with what it has.
    static constexpr double AdvertisingIdLimit = 5.0;
    static constexpr double RemoteConfigLimit = 10.0;
    // For the kit's start-up: longer than the two above together.
    static constexpr double InitWaitLimit = 20.0;
    static constexpr double InitCheckInterval = 0.1;
    static constexpr int PingWakeUps = 20;
    static constexpr std::int64_t BackgroundRestartSeconds = 120;
    // Attribution and conversion updates that wait for Initialized; the oldest go first.
    static constexpr std::size_t MaxPendingUpdates = 32;

    // Start and state.
    static void Init();
    static State CurrentState();
    static void SetCurrentState(State state);
    // Init() when Initial, then checks every `checkInterval` s of real time until Initialized or
    // `limit` s of wall time have passed; at the limit it logs an error and ends, so start-up goes on.
    static engine::Routine WaitForInit(double checkInterval = InitCheckInterval,
                                       double limit = InitWaitLimit);

    // Settings file.
    static void LoadSettings();
    static void SaveSettings();
    [[nodiscard]] static QuendoSavedSettings SavedSettings();
    [[nodiscard]] static std::string quendoSavePath();

    // Events.
    static void SendEvent(const std::string& eventName, const std::string& context);
    static void SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                          const std::string& context);
    static void SendFPSEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                             const std::string& fps);
    static void LevelStart(std::int32_t level);
    static void LevelComplete(std::int32_t level, const std::string& context);
    static void LevelFail(std::int32_t level, const std::string& context);
    static void StageStart(std::int32_t level, std::int32_t stage);
    static void StageComplete(std::int32_t level, std::int32_t stage, const std::string& context);
    static void StageFail(std::int32_t level, std::int32_t stage, const std::string& context);
    static void SoftIncome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void SoftOutcome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void HardIncome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void HardOutcome(std::int32_t amount, std::int32_t total, const std::string& place);
    // {"amount":…,"total":…,"place":…}, written by the JSON writer.
    static std::string EconomyContext(std::int32_t amount, std::int32_t total, const std::string& place);

    // Attribution; each waits for Initialized (bounded, see MaxPendingUpdates).
    static void SendConversionData(std::map<std::string, std::string> conversionDataDictionary,
                                   std::string conversionData);
    static void SendAttribution(std::string attributionSource, std::string attributionCampaign,
                                std::string attributionCreative, std::string attributionTrackerToken,
                                std::string attributionExternalDeviceId, std::string attributionAdgroup);
    static void SetUserSource(const std::string& userSource);
    static void TrackingPopupCallback(const std::string& status);

    // Pass-through.
    static std::string GetLocalizedText(const std::string& key,
                                        const QuendoLocalization::Value& val1 = std::nullopt,
                                        const QuendoLocalization::Value& val2 = std::nullopt,
                                        const QuendoLocalization::Value& val3 = std::nullopt,
                                        const QuendoLocalization::Value& val4 = std::nullopt,
                                        const QuendoLocalization::Value& val5 = std::nullopt);
    static void OverrideLanguage(QuendoLanguages language);
    // Blocks for at most 3 s; -1 when unknown.
    static std::int32_t GetServerTime();
    static void NoAds();
    static bool RewardedAvailable(const std::string& adPlacement);
    static void ShowRewarded(const std::string& adPlacement, std::function<void(bool)> callback);
    static bool InterstitialAvailable(const std::string& adPlacement);
    static void ShowInterstitial(const std::string& adPlacement, std::function<void()> callback);
    static void ShowBanner();
    static void ShowRatePopup();

    // The values other parts of the kit read.
    [[nodiscard]] static bool debugDevice();
    [[nodiscard]] static bool mediationDebugger();
    [[nodiscard]] static std::shared_ptr<const RemoteGameConfig> remoteConfig();
    [[nodiscard]] static std::optional<std::string> remoteConfigJson();
    [[nodiscard]] static std::string appVersion();
    [[nodiscard]] static std::string device();
    [[nodiscard]] static std::string deviceId();
    [[nodiscard]] static std::string deviceIDFA();
    [[nodiscard]] static std::string deviceOS();
    [[nodiscard]] static std::string source();
    [[nodiscard]] static std::string campaign();
    [[nodiscard]] static std::string creative();
    [[nodiscard]] static std::string tracker();
    [[nodiscard]] static std::string externalDeviceId();
    [[nodiscard]] static std::string sourceAppId();
    [[nodiscard]] static bool noAds();
    [[nodiscard]] static bool levelStarted();
    [[nodiscard]] static bool stageStarted();
    [[nodiscard]] static std::string trackingPopupStatus();
    [[nodiscard]] static Quendo* instance();

    // A fresh process's publisher values, the remote configuration and localization included (tests).
    static void ResetStatics();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine StartupRoutine();
    engine::Routine AdvertisingIdRoutine();
    engine::Routine PingRoutine();
    static void WhenInitialized(std::function<void()> update);
    static void RunPendingUpdates();

    std::optional<engine::LogEvent::Id> logListener_;
};

}  // namespace kit
