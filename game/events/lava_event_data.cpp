/*
 * Keeps the lava event's progress in saved preferences and announces its changes. A run goes from
 * StartEvent, which stores the chosen chain, through a LevelCompleted for each win, to EndEvent,
 * which clears the run and draws a new seed. Each of them writes first and raises
 * OnStateOrLevelsChanged after, so listeners read the new state.
 */
#include "game/events/lava_event_data.h"

#include <limits>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/random.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game {

namespace {

// Zero is never drawn, because the constructor takes a stored zero to mean that there is no seed
// yet.
int NewSeed() {
    return engine::Random::Range(1, std::numeric_limits<int>::max());
}

// A section without chains, or with a chain short of rewards, was switched off where the config
// was read.
std::optional<LavaEventConfig> UsableLava(const ZarnKitGameConfig& config) {
    return config.lavaEvent;
}

}  // namespace

LavaEventData::LavaEventData()
    : selectedChain_(KeySelectedChain, -1, {-1, std::numeric_limits<int>::max()}),
      is7Chain_(KeyIs7Chain, false),
      // No chain is longer than seven levels.
      currentLevelsCompleted_(KeyLevelsCompleted, 0, {0, 7}),
      chainsSelectionSeed_(KeyChainsSelectionSeed, 0),
      lastEventEnd_(KeyLastEventEnd, prefs::kNeverDate),
      forcedStartDialog_(KeyForcedStartDialog, false),
      config_(&UsableLava) {
    if (chainsSelectionSeed_.GetValue() == 0) {
        chainsSelectionSeed_.SetValue(NewSeed());
    }
}

// Null when the config has no usable lava section, so callers must check before reading it.
const LavaEventConfig* LavaEventData::Config() const {
    const auto& config = config_.Get();
    return config ? &*config : nullptr;
}

// Seven levels and chain 3 give "7-3".
std::string LavaEventData::ChainLabel(int levelsCount, int chain) {
    return fmt::format("{0}-{1}", levelsCount, chain);
}

void LavaEventData::StartEvent(bool is7Chain, int chainSelected) {
    if (HasChainSelected()) {
        engine::Debug::LogError("Starting lava event second time");
    }
    {
        // The inner scope closes the batch before the event is raised, with both values already
        // set.
        prefs::SaveBatch batch;
        is7Chain_.SetValue(is7Chain);
        selectedChain_.SetValue(chainSelected);
    }
    OnStateOrLevelsChanged.Invoke();
    ZarnCustomAnalyticsEvents::Get().LavaStarted.Track(ChainLabel(SelectedChainLevelsCount(), chainSelected));
}

void LavaEventData::LevelCompleted() {
    currentLevelsCompleted_.AddValue(1);
    OnStateOrLevelsChanged.Invoke();
}

void LavaEventData::EndEvent(bool isSuccess) {
    // Tracking comes before the deletes because it reads the chain and the level count they
    // remove. is7Chain_ is left alone, so SelectedChainLevelsCount still gives the length of the
    // run that has just ended.
    if (HasChainSelected()) {
        const std::string chain = ChainLabel(SelectedChainLevelsCount(), SelectedChain());
        const auto& events = ZarnCustomAnalyticsEvents::Get();
        if (isSuccess) {
            events.LavaFinish.Track(chain);
        } else {
            events.LavaFailed.Track(chain, LevelsCompleted());
        }
    }
    {
        prefs::SaveBatch batch;
        selectedChain_.Delete();
        currentLevelsCompleted_.Delete();
        chainsSelectionSeed_.SetValue(NewSeed());
        lastEventEnd_.SetValue(AdjustableDateTime::UtcNow());
        forcedStartDialog_.Delete();
        prefs::SaveStore();  // the removals, also when the values above did not change
    }
    OnStateOrLevelsChanged.Invoke();
    OnRescheduleNotifications.Invoke();
}

void LavaEventData::SetLastEventEnd(engine::DateTime eventEnd) {
    lastEventEnd_.SetValue(eventEnd);
    OnRescheduleNotifications.Invoke();
}

}  // namespace game
