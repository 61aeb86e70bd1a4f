/*
 * Gives the analytics tests a kit whose effects they can read back: a recording output keeps the
 * log lines, a probe handler notes which sinks ran, and static helpers pick calls out of the
 * platform services. Settings and output are put in place before the kit boots, so lines logged by
 * a service that is made early are caught too. The usual order is MakeService, then BootWith, then
 * tracking; events tracked before the boot wait in the service's queue. The Firebase builder and
 * the country code are static state, so the fixture clears them between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/logger_service.h"
#include "support/kit_fixture.h"

namespace analytics_test {

// Every kit log line, formatted, with its level.
class RecordingOutput final : public kit::ILoggerOutput {
  public:
    // The level becomes part of the text, so expected lines have to carry the prefix, as in "error
    // [AnalyticsService] Adjust disabled".
    void Log(const std::string& m) override { Note("log " + m); }
    void LogWarning(const std::string& m) override { Note("warning " + m); }
    // The exception is dropped, so tests can match only the message.
    void LogError(const std::string& m, std::exception_ptr) override { Note("error " + m); }
    void SetCustomKey(const std::string& k, const std::string& v) override { Note("key " + k + "=" + v); }

    // Hands out a copy made under the lock, so callers can walk it while other threads still log.
    // Count and Has rely on this and must not hold the mutex themselves, as it is not recursive.
    [[nodiscard]] std::vector<std::string> Lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // Compares whole lines; a line with anything appended is not counted.
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : Lines()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    // Matches any part of a line, for messages whose tail varies.
    [[nodiscard]] bool Has(const std::string& part) const {
        for (const auto& l : Lines()) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

  private:
    void Note(std::string line) {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A record of the tests' own, with a handler that serves all four sinks and notes each call.
struct ProbeEvent final : kit::KitEvent<ProbeEvent> {
    static constexpr std::string_view kTypeName = "Tests.ProbeEvent";
    ProbeEvent() = default;
    explicit ProbeEvent(int id) : Id(id) {}
    int Id = 0;
};

class ProbeHandler final : public kit::AnalyticsEventHandler<ProbeEvent>,
                           public kit::IDebugEventHandler<ProbeEvent>,
                           public kit::IFirebaseEventHandler<ProbeEvent>,
                           public kit::IQuendoEventHandler<ProbeEvent>,
                           public kit::IAdjustEventHandler<ProbeEvent> {
  public:
    // The same name for each instance, so registering two probes with one service counts as a
    // duplicate.
    [[nodiscard]] std::string_view HandlerTypeName() const override { return "Tests.ProbeHandler"; }

    void TrackDebugEvent(const ProbeEvent& e, const kit::GameContext&) override { Note("debug", e); }
    void TrackFirebaseEvent(const ProbeEvent& e, const kit::GameContext& context,
                            kit::IAnalyticsEvent::IExtender*) override {
        // Taken before Note, which may throw, so the number is kept even when this sink is told to
        // fail.
        sessionEventIds.push_back(context.SessionEventId);
        Note("firebase", e);
    }
    void TrackQuendoEvent(const ProbeEvent& e, const kit::GameContext&) override { Note("quendo", e); }
    void TrackAdjustEvent(const ProbeEvent& e, const kit::GameContext&) override { Note("adjust", e); }

    std::string throwIn;  // the sink that fails, if any
    std::vector<std::string> calls;
    // Filled by one sink only, so each event's id shows up once and not once per sink.
    std::vector<int> firebaseIds;
    std::vector<int> sessionEventIds;

  private:
    void Note(const std::string& sink, const ProbeEvent& e) {
        // Recorded before the throw below, so a failing sink still appears in calls.
        calls.push_back(sink);
        if (sink == "firebase") {
            firebaseIds.push_back(e.Id);
        }
        if (sink == throwIn) {
            throw std::runtime_error(sink + " broke");
        }
    }
};

// Differs from the settings below only in the Adjust token; without that token Adjust stays off.
inline const char* kSettingsWithToken =
    R"({"version": 7, "config": {"app": {"name": "blomp"},
        "android": {"googlePlay": {"quendoGameId": "g1", "adjustAppToken": "app-token-1234"}}}})";
inline const char* kSettingsWithoutToken =
    R"({"version": 7, "config": {"app": {"name": "blomp"}, "android": {"googlePlay": {"quendoGameId": "g1"}}}})";

// A kit with Adjust configured, a recording logger output and a fresh Firebase builder.
class AnalyticsTest : public test::KitTest {
  protected:
    // Prepares in the constructor and not in SetUp, so a derived fixture chooses other settings by
    // passing them up here.
    explicit AnalyticsTest(const char* settings = kSettingsWithToken) : settings_(settings) { Prepare(); }
    ~AnalyticsTest() override {
        kit::FirebaseEventBuilder::ResetForTests();
        kit::MaxSdkConfiguration::SetCountryCode("");
    }

    // Has to run before the boot, which reads the settings file. Each call makes a new output_, so
    // after RelaunchKit the lines of the earlier run are no longer in it.
    void Prepare() {
        env_.Write("ZarnKitSettings.json", settings_);
        kit::FirebaseEventBuilder::ResetForTests();
        output_ = std::make_shared<RecordingOutput>();
        kit::ZarnKit::Logger().AddOutput(output_);
    }
    void RelaunchKit() {
        Relaunch();
        Prepare();
    }

    // A real service made before the kit is published: it queues until then.
    static std::shared_ptr<kit::AnalyticsService> MakeService(std::vector<kit::CpaEvent> cpa = {}) {
        // "v2" is the current config version and "v1" the initial one; both come back as
        // parameters of game_start.
        return std::make_shared<kit::AnalyticsService>(std::move(cpa), "v2", "v1");
    }
    // The kit booted, Firebase ready, and `service` behind the kit's analytics accessor, so that
    // the logger's analytics output reports into it.
    void BootWith(const std::shared_ptr<kit::AnalyticsService>& service) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(Boot());
        kit::ZarnKit::Analytics().Initialize(service);
        kit::FirebaseEventBuilder::SetFirebaseReady(true);
    }

    static std::vector<engine::Json> FirebaseEvents(const std::string& name) {
        return platform::Current().firebaseAnalytics->EventsNamed(name);
    }
    // A parameter's value of a logged Firebase event; null when absent.
    static engine::Json Param(const engine::Json& event, const std::string& name) {
        for (const auto& p : event["parameters"]) {
            if (p[0] == name) {
                return p[1];
            }
        }
        return nullptr;
    }
    // Keeps the order in which the parameters were logged, so tests can check that as well.
    static std::vector<std::string> ParamNames(const engine::Json& event) {
        std::vector<std::string> names;
        for (const auto& p : event["parameters"]) {
            names.push_back(p[0].get<std::string>());
        }
        return names;
    }
    // The publisher events of one name, as (context text) in order.
    static std::vector<std::string> PublisherEvents(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : platform::Current().publisherPlugin->Events()) {
            if (e.name == name) {
                out.push_back(e.context);
            }
        }
        return out;
    }
    static std::vector<engine::Json> AdjustCalls(const std::string& call) {
        std::vector<engine::Json> out;
        for (auto& c : platform::Current().adjust->Calls()) {
            // The default makes an entry without a "call" member count as no match instead of
            // raising an error.
            if (c.value("call", "") == call) {
                out.push_back(std::move(c));
            }
        }
        return out;
    }

    // Not copied, and read again by Prepare after a relaunch, so the text must live as long as the
    // fixture.
    const char* settings_;
    std::shared_ptr<RecordingOutput> output_;
};

}  // namespace analytics_test
