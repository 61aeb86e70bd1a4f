/*
 * Collects an event's name and typed parameters through chained calls, then sends it to Firebase
 * or queues it when LogEvent is called. The readiness flag and the queue belong to the process,
 * not to a builder, so events from different builders leave in the order they were logged.
 * Parameters are appended as they come, without a check for repeated names. WithContext reads the
 * platform's Adjust instance and the kit's UA service, so both must be available before it is
 * called.
 */
#include "service_kit/analytics/firebase_event_builder.h"

#include <deque>
#include <utility>

#include "platform/platform.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/base/ua_service.h"

namespace kit {

namespace {

// The builder class's process-wide state: the readiness flag and the queue it guards.
struct BuilderStatics {
    // Atomic because FirebaseReady and SetFirebaseReady use it without taking the mutex.
    std::atomic<bool> ready{false};
    // Re-entrant: sending can log, and a log listener on this thread may build another event.
    std::recursive_mutex mutex;
    std::deque<FirebaseEvent> queue;
    bool overflowReported = false;
};

// Built on first use, so it exists even for an event logged during static initialisation; the
// language makes that first construction thread-safe.
BuilderStatics& Statics() {
    static BuilderStatics statics;
    return statics;
}

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // Leads above 0xF4 also arrive here and count as one byte. For example, 0xE2 gives 3 and 0xC3
    // gives 2, while a continuation byte such as 0x80 falls through to 1.
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string CampaignTypeName(const IUAService& ua) {
    switch (ua.GetCampaignType()) {
        case CampaignType::CPI_CPM:
            return "CPI_CPM";
        case CampaignType::AD_ROAS:
            return "AD_ROAS";
        case CampaignType::IAP:
            return "IAP";
        case CampaignType::BLENDED:
            return "BLENDED";
        case CampaignType::CPA_CPE:
            return "CPA_CPE";
        case CampaignType::Unknown:
            return "Unknown";
        case CampaignType::Organic:
            return "Organic";
    }
    // Reached only by a value outside the cases above; without it the function would end without
    // returning a string.
    return "Unknown";
}

FirebaseEventBuilder::FirebaseEventBuilder(std::string eventName) : eventName_(std::move(eventName)) {}

FirebaseEventBuilder FirebaseEventBuilder::Handle(std::string eventName,
                                                  IAnalyticsEvent::IExtender* extender) {
    FirebaseEventBuilder builder(std::move(eventName));
    // The caller gets what Extend returns, not the local builder. A null extender simply means no
    // extra parameters.
    if (extender != nullptr) {
        return extender->Extend(builder);
    }
    return builder;
}

// Counts characters but cuts by bytes: 120 two-byte characters (240 bytes) stop at 100 characters
// and return the first 200 bytes.
std::string FirebaseEventBuilder::Truncate(std::string_view value) {
    std::size_t bytes = 0;
    std::size_t characters = 0;
    while (bytes < value.size() && characters < kMaxTextLength) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(value[bytes]));
        // A sequence broken off at the end of the text would step past it: a lone 0xE2 asks for 3
        // bytes and is held to 1.
        bytes = std::min(value.size(), bytes + length);
        ++characters;
    }
    return std::string(value.substr(0, bytes));
}

// Every text value is shortened here, including those added by the helpers below; names are stored
// as given.
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(std::string name, std::string_view value) {
    parameters_.push_back({std::move(name), Truncate(value)});
    return *this;
}

// The integer template in the header ends here, so whole numbers stay 64-bit integers and are not
// stored as doubles.
FirebaseEventBuilder& FirebaseEventBuilder::AddInteger(std::string name, std::int64_t value) {
    parameters_.push_back({std::move(name), value});
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(std::string name, double value) {
    parameters_.push_back({std::move(name), value});
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithContext(const GameContext& context) {
    // Held in a local for the whole call, because `adjust` below is only a reference to what it
    // points at.
    const auto adjustHeld = platform::Current().adjust;
    const auto& adjust = *adjustHeld;
    AddParameter("initial_config_version", context.InitialConfigVersion);
    AddParameter("current_config_version", context.CurrentConfigVersion);
    AddParameter("main_level_num", context.CurrentLevel);
    AddParameter("session_event_id", context.SessionEventId);
    AddParameter("session_id", context.SessionId);
    // With Adjust disabled the parameter is still sent, with empty text, so the set of context
    // parameters stays the same.
    AddParameter("adjust_id", adjust.IsEnabled() ? adjust.Adid() : std::string());
    AddParameter("ua_campaign_type", CampaignTypeName(KitServices::UA()));
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart() {
    return TimeSinceStart(TimeUtils::GetSecondsSinceProcessStarted());
}

FirebaseEventBuilder& FirebaseEventBuilder::TimeSinceStart(float timeSinceStart) {
    return AddParameter("time_since_start", static_cast<double>(timeSinceStart));
}

FirebaseEventBuilder& FirebaseEventBuilder::OnLevel(std::optional<std::int32_t> level) {
    AddParameter("game_type", "main");
    // Without a level, "level_num" is left out rather than sent as 0, which would read as a real
    // level.
    if (level) {
        AddParameter("level_num", *level);
    }
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithProgress(const std::optional<LevelProgress>& progress) {
    if (progress) {
        AddParameter("duration_sec", static_cast<double>(progress->durationSec));
        AddParameter("move_count", progress->moveCount);
    }
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::ADPlatform() {
    return AddParameter("ad_platform", "applovinmax");
}

FirebaseEventBuilder& FirebaseEventBuilder::AdType(kit::AdType adType) {
    return AddParameter("ad_type", AsStatValue(adType));
}

FirebaseEventBuilder& FirebaseEventBuilder::AdPlacement(std::string_view placementId) {
    return AddParameter("placement_id", placementId);
}

// The network name goes out twice, as "ad_source" and "network_name". The currency is a fixed
// text, and the revenue is passed on without conversion.
FirebaseEventBuilder& FirebaseEventBuilder::AdInfo(const MaxSdkAdInfo& adInfo) {
    AddParameter("ad_source", adInfo.networkName);
    AddParameter("ad_unit_name", adInfo.adUnitId);
    AddParameter("ad_format", adInfo.adFormat);
    AddParameter("country_code", MaxSdkConfiguration::CountryCode());
    AddParameter("network_name", adInfo.networkName);
    AddParameter("network_placement", adInfo.networkPlacement);
    AddParameter("waterfall_name", adInfo.waterfallInfo.name);
    AddParameter("waterfall_test_name", adInfo.waterfallInfo.testName);
    AddParameter("creative_id", adInfo.creativeId);
    AddParameter("currency", "USD");
    AddParameter("value", adInfo.revenue);
    return *this;
}

// Copies the name and parameters and leaves the builder unchanged, so a second call logs the event
// again. The lock is held while sending, which keeps events from other threads from slipping in
// between queued ones.
void FirebaseEventBuilder::LogEvent() {
    auto& s = Statics();
    bool overflowed = false;
    {
        const std::lock_guard lock(s.mutex);
        if (s.ready.load()) {
            const auto firebaseHeld = platform::Current().firebaseAnalytics;
            auto& firebase = *firebaseHeld;
            // Taken out first: a send that re-enters here must not see them again.
            std::deque<FirebaseEvent> queued;
            queued.swap(s.queue);
            // The current event joins at the back: with A and B waiting and C logged now, Firebase
            // gets A, B, C.
            queued.push_back({eventName_, parameters_});
            // Rearms the warning, so a later spell of not being ready can report a full queue once
            // more.
            s.overflowReported = false;
            try {
                while (!queued.empty()) {
                    firebase.LogEvent(queued.front().Name, queued.front().Parameters);
                    // Removed only after the send returns. If B throws, A is gone and B and C
                    // remain to be put back.
                    queued.pop_front();
                }
            } catch (...) {
                // The ones not yet sent wait for the next event, ahead of any queued meanwhile.
                while (!queued.empty() && s.queue.size() < kMaxQueuedEvents) {
                    // Taking from the back and pushing to the front keeps the order: C goes in
                    // first, then B ahead of it.
                    s.queue.push_front(std::move(queued.back()));
                    queued.pop_back();
                }
                throw;
            }
        } else if (s.queue.size() < kMaxQueuedEvents) {
            s.queue.push_back({eventName_, parameters_});
        } else if (!s.overflowReported) {
            // Only the first event to find the queue full raises the warning; those after it are
            // dropped silently.
            s.overflowReported = true;
            overflowed = true;
        }
    }
    // Logged outside the lock: the logger's analytics output may build events of its own.
    if (overflowed) {
        KitServices::Logger().LogWarning(
            AnalyticsServiceConfig::LoggerOrigin,
            "Firebase is not ready and its queue is full; later events are dropped");
    }
}

bool FirebaseEventBuilder::FirebaseReady() {
    return Statics().ready.load();
}

// Changes the flag only. Events already waiting stay queued until the next LogEvent call, so
// becoming ready sends nothing by itself.
void FirebaseEventBuilder::SetFirebaseReady(bool ready) {
    Statics().ready.store(ready);
}

std::size_t FirebaseEventBuilder::QueuedCount() {
    auto& s = Statics();
    const std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void FirebaseEventBuilder::ResetForTests() {
    auto& s = Statics();
    const std::lock_guard lock(s.mutex);
    s.ready = false;
    s.queue.clear();
    s.overflowReported = false;
}

}  // namespace kit
