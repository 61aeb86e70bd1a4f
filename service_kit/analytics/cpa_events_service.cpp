/*
 * Keeps the highest completed level and the ad impression totals in PlayerPrefs and passes each
 * change to a list of trackers, which decide whether a CpaAnalyticsEvent goes out through the
 * analytics service. The constructor turns each definition into a tracker and then offers all of
 * them the totals already stored. Count trackers compare a total with their threshold and send
 * once, remembered by a stored flag per event key; the others send on each call they react to. No
 * lock is taken here, although the totals are read, changed and written back in separate steps.
 */
#include "service_kit/analytics/cpa_events_service.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "service_kit/analytics/adjust_attribution.h"
#include "service_kit/analytics/kit_events.h"

namespace kit {

namespace {

using Tracker = CpaEventsService::CpaEventTracker;
using Definition = CpaEventsService::CpaEventDefinition;

// Counts kept by the service; a damaged store's negative one reads as 0.
int Stored(const char* key) {
    return engine::PlayerPrefs::GetInt(key, 0, engine::kNonNegativeInt);
}

// One more; the count stops at the largest int.
int CountOneMore(const char* key) {
    const int before = Stored(key);
    // Adding one to the largest int would be signed overflow, which is undefined. A stored 41
    // becomes 42, and that new total is what the trackers receive.
    const int total = before == std::numeric_limits<int>::max() ? before : before + 1;
    engine::PlayerPrefs::SetInt(key, total);
    return total;
}

// An empty string is blank too, since all_of holds for an empty range. The lambda takes unsigned
// char because isspace is undefined for negative char values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Compares the highest level reached, not the number of levels played: with a limit of 10, a first
// completion of level 12 is enough.
class LevelCountCpaEventTracker final : public Tracker {
  public:
    LevelCountCpaEventTracker(IAnalyticsService& a, std::string key, std::int32_t limit)
        : Tracker(a, std::move(key), limit) {}
    void OnLevelCompleted(std::int32_t maxLevel) override { TrackWithLimit(maxLevel, "Level count"); }
    void OnStartUp() override { OnLevelCompleted(Stored(CpaEventsService::MaxCompletedLevelKey)); }
};

// The total spans launches, so a limit of 5 is met by three impressions in one run and two in the
// next.
class AdIntCountCpaEventTracker final : public Tracker {
  public:
    AdIntCountCpaEventTracker(IAnalyticsService& a, std::string key, std::int32_t limit)
        : Tracker(a, std::move(key), limit) {}
    void OnAdIntImpression(std::int32_t total) override {
        TrackWithLimit(total, "Interstitial AD impression count");
    }
    void OnStartUp() override { OnAdIntImpression(Stored(CpaEventsService::AdImpressionsIntKey)); }
};

class AdRwdCountCpaEventTracker final : public Tracker {
  public:
    AdRwdCountCpaEventTracker(IAnalyticsService& a, std::string key, std::int32_t limit)
        : Tracker(a, std::move(key), limit) {}
    void OnAdRwdImpression(std::int32_t total) override {
        TrackWithLimit(total, "Rewarded AD impression count");
    }
    void OnStartUp() override { OnAdRwdImpression(Stored(CpaEventsService::AdImpressionsRwdKey)); }
};

// Sends whenever the highest level rises. It leaves OnStartUp empty, so a launch does not send the
// stored level again.
class LevelCompletedCpaEventTracker final : public Tracker {
  public:
    LevelCompletedCpaEventTracker(IAnalyticsService& a, std::string key) : Tracker(a, std::move(key)) {}
    void OnLevelCompleted(std::int32_t) override { TrackWithoutLimit("Level completed"); }
};

// Ignores the total it is given: each interstitial impression sends an event, and no stored flag
// holds it back.
class AdIntImpressionCpaEventTracker final : public Tracker {
  public:
    AdIntImpressionCpaEventTracker(IAnalyticsService& a, std::string key) : Tracker(a, std::move(key)) {}
    void OnAdIntImpression(std::int32_t) override { TrackWithoutLimit("Interstitial AD impression"); }
};

class AdRwdImpressionCpaEventTracker final : public Tracker {
  public:
    AdRwdImpressionCpaEventTracker(IAnalyticsService& a, std::string key) : Tracker(a, std::move(key)) {}
    void OnAdRwdImpression(std::int32_t) override { TrackWithoutLimit("Rewarded AD impression"); }
};

// Stands in for a definition that could not be set up.
class NoopCpaEventTracker final : public Tracker {
  public:
    // The key only has to be non-blank to pass the base constructor's check. No handler is
    // overridden, so it is never sent.
    explicit NoopCpaEventTracker(IAnalyticsService& a) : Tracker(a, "noop") {}
};

// Types are matched by exact text, case included. Only the three count trackers receive the
// definition's value; for the other types a value of 0 is accepted and ignored.
std::unique_ptr<Tracker> CreateTracker(IAnalyticsService& a, const CpaEvent& e) {
    if (e.type == Definition::LevelCount) {
        return std::make_unique<LevelCountCpaEventTracker>(a, e.eventKey, e.value);
    }
    if (e.type == Definition::AdIntCount) {
        return std::make_unique<AdIntCountCpaEventTracker>(a, e.eventKey, e.value);
    }
    if (e.type == Definition::AdRwdCount) {
        return std::make_unique<AdRwdCountCpaEventTracker>(a, e.eventKey, e.value);
    }
    if (e.type == Definition::LevelCompleted) {
        return std::make_unique<LevelCompletedCpaEventTracker>(a, e.eventKey);
    }
    if (e.type == Definition::AdIntImpression) {
        return std::make_unique<AdIntImpressionCpaEventTracker>(a, e.eventKey);
    }
    if (e.type == Definition::AdRwdImpression) {
        return std::make_unique<AdRwdImpressionCpaEventTracker>(a, e.eventKey);
    }
    throw std::invalid_argument("Unsupported CPA event type: " + e.type);
}

}  // namespace

Tracker::CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey,
                         std::optional<std::int32_t> targetLimit)
    : analyticsService_(&analyticsService), eventKey_(std::move(eventKey)), targetLimit_(targetLimit) {
    // Tests the member, because the parameter has already been moved from.
    if (Blank(eventKey_)) {
        throw std::invalid_argument("Event key is empty");
    }
    // A threshold of 0 would be met at the first launch, when the stored total is still 0. Having
    // no limit at all is valid.
    if (targetLimit_ && *targetLimit_ <= 0) {
        // The key is an Adjust token: the message reaches the console and analytics, so masked.
        throw std::invalid_argument("targetLimit must be a positive number for event: " +
                                    MaskSecret(eventKey_));
    }
}

// Empty defaults let the service call every tracker for every change, while a tracker overrides
// only what it reacts to.
void Tracker::OnLevelCompleted(std::int32_t) {}
void Tracker::OnAdIntImpression(std::int32_t) {}
void Tracker::OnAdRwdImpression(std::int32_t) {}

// The flag belongs to the event key, not to the tracker: two count definitions with the same key
// share it, and the first to send silences the other.
bool Tracker::EventTracked() const {
    return engine::PlayerPrefs::GetInt(EventFlagKeyPrefix + eventKey_, 0) == 1;
}

void Tracker::TrackWithLimit(std::int32_t currentValue, const char* description) {
    if (EventTracked()) {
        return;
    }
    // With a limit of 5, a total of 4 stops here, 5 sends, and 6 is stopped by the flag above.
    // Testing for "below" rather than "equal" still catches a jump from 3 to 7.
    if (targetLimit_ && currentValue < *targetLimit_) {
        return;
    }
    // The flag is written only after this returns; if it throws, the event stays unflagged and the
    // next total tries again.
    TrackCpaEvent();
    engine::PlayerPrefs::SetInt(EventFlagKeyPrefix + eventKey_, 1);
    // A one-shot conversion sent twice after a crash would count twice: made durable at once.
    engine::PlayerPrefs::Save();
    engine::Debug::Log(fmt::format("[CPA {}] {}:{}/{}", MaskSecret(eventKey_), description, currentValue,
                                   targetLimit_ ? std::to_string(*targetLimit_) : std::string()));
}

void Tracker::TrackWithoutLimit(const char* description) {
    TrackCpaEvent();
    engine::Debug::Log("[CPA " + MaskSecret(eventKey_) + "] " + description);
}

void Tracker::TrackCpaEvent() {
    analyticsService_->TrackEvent(CpaAnalyticsEvent(eventKey_));
}

CpaEventsService::CpaEventsService(IAnalyticsService& analyticsService,
                                   const std::vector<CpaEvent>& cpaEvents) {
    for (const auto& definition : cpaEvents) {
        // Caught per definition, so one bad entry is reported and the rest are still set up.
        try {
            eventTrackers_.push_back(CreateTracker(analyticsService, definition));
        } catch (...) {
            analyticsService.TrackEvent(ZarnKitExceptionEvent(
                std::current_exception(), "Failure while setup CPA event tracker @ " + definition.type));
            // Keeps trackers() in step with the definitions: the third definition is at index 2
            // even if the second failed.
            eventTrackers_.push_back(std::make_unique<NoopCpaEventTracker>(analyticsService));
        }
    }
    // A threshold reached before its definition appeared (a config change) is sent now.
    for (const auto& tracker : eventTrackers_) {
        tracker->OnStartUp();
    }
}

// With a stored maximum of 7, levels 5 and 7 change nothing, while 9 is stored and passed on. A
// fresh store reads 0, so level 0 is ignored as well.
void CpaEventsService::TrackLevelComplete(std::int32_t level) {
    if (Stored(MaxCompletedLevelKey) >= level) {
        return;  // replays and older levels count for nothing
    }
    engine::PlayerPrefs::SetInt(MaxCompletedLevelKey, level);
    for (const auto& tracker : eventTrackers_) {
        tracker->OnLevelCompleted(level);
    }
}

// Each of the two ad types has its own total, and any other type is neither counted nor passed on.
void CpaEventsService::TrackAdImpression(AdType adType) {
    if (adType == AdType::Rewarded) {
        const int total = CountOneMore(AdImpressionsRwdKey);
        for (const auto& tracker : eventTrackers_) {
            tracker->OnAdRwdImpression(total);
        }
    } else if (adType == AdType::Interstitial) {
        const int total = CountOneMore(AdImpressionsIntKey);
        for (const auto& tracker : eventTrackers_) {
            tracker->OnAdIntImpression(total);
        }
    }
}

}  // namespace kit
