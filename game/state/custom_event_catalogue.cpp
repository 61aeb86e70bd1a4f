/*
 * Builds the one shared set of typed events and gathers the values for booster use. Small helpers
 * supply the lists of automatic parameters, and the constructor ties them to event names and value
 * names. A caller fetches the catalogue and calls Track on an entry; the automatic parameters are
 * read at that moment, not when the catalogue is built. Race events bypass the catalogue because
 * their name comes from the caller.
 */
#include "game/state/custom_event_catalogue.h"

#include <memory>

#include "game/state/neighbours.h"
#include "game/state/player_records.h"

namespace game {

namespace {

// Each event gets fresh parameter objects of its own.
AutoParameters A6() {
    // List order is sending order, ahead of the event's own values. The last entry drops out while
    // lives are disabled, leaving five.
    return {std::make_shared<LevelNumberParameter>(),
            std::make_shared<CoinsAmountParameter>(),
            std::make_shared<MovesMadeSessionParameter>(),
            std::make_shared<WinStreakLevelParameter>(),
            std::make_shared<LavaEventActiveSessionParameter>(),
            std::make_shared<LivesAmountParameter>()};
}
AutoParameters A2() {
    return {std::make_shared<LevelNumberParameter>(), std::make_shared<CoinsAmountParameter>()};
}
AutoParameters B2() {
    return {std::make_shared<LevelNumberParameter>(), std::make_shared<IsPayerParameter>()};
}
AutoParameters B3() {
    return {std::make_shared<LevelNumberParameter>(), std::make_shared<IsPayerParameter>(),
            std::make_shared<CoinsAmountParameter>()};
}

}  // namespace

// Value names pair by position with the template types in the header: LavaFailed sends its string
// as chain and its int as levels_completed. A value name must differ from the event's enabled
// automatic names, or the repeat throws and the event is dropped. LivesShown can use lives because
// B2 holds only level and is_payer.
ZarnCustomAnalyticsEvents::ZarnCustomAnalyticsEvents()
    : LevelFailed("lvl_failed", {"reason"}, A6()),
      BoosterUsed("booster_used", {"level_completion_rate", "booster_type", "empty_cells", "booster_amount"},
                  A6()),
      BoosterAdded("booster_added", {"booster_type", "amount", "source"}, A6()),
      ReviveUsed("revive_used", {}, A6()),
      LavaStartOffered("lava_offered", {"forced"}, A2()),
      LavaStarted("lava_start", {"chain"}, A2()),
      LavaFailed("lava_fail", {"chain", "levels_completed"}, A2()),
      LavaFinish("lava_finish", {"chain"}, A2()),
      CollectibleStageDone("coll_stage_done", {"stage"}, B2()),
      ChainPanelOpened("chain_open", {"variant"}, B2()),
      ChainClaimed("chain_claimed", {"variant", "block"}, B2()),
      ConversionOfferOpened("conversion_open", {}, B2()),
      WheelOfFortuneOpened("wheel_open", {}, B2()),
      WheelOfFortuneSpin("wheel_spin", {"spin_num", "type"}, B3()),
      LifeBought("life_bought", {"lives_before"}, B3()),
      LivesRefilled("lives_refilled", {"lives_before"}, B3()),
      LivesShown("lives_shown", {"source", "lives"}, B2()),
      NotifOpened("notif_opened", {"source"}, B2()),
      BPassClaimedFree("pass_claimed_free", {"season", "stage"}, B2()),
      BPassClaimedPaid("pass_claimed_paid", {"season", "stage"}, B2()) {}

const ZarnCustomAnalyticsEvents& ZarnCustomAnalyticsEvents::Get() {
    static const ZarnCustomAnalyticsEvents catalogue;
    return catalogue;
}

void ZarnCustomAnalyticsEvents::RaceStateChanged(const std::string& key, int raceIndex, int wins,
                                                 int totalWins, int totalLoses, float raceMinutes) {
    // A temporary is enough here, since Track builds the record and hands it over before
    // returning.
    const ZarnCustomAnalyticsEvent<int, int, int, int, float> event(
        key, {"race_round_index", "race_wins", "race_total_wins", "race_total_loses", "race_minutes"}, {});
    event.Track(raceIndex, wins, totalWins, totalLoses, raceMinutes);
}

void AnalyticsUtil::TrackBoosterUsed(const BoosterData& boosterData) {
    const int emptyCells = EvalBoardFreeCells();
    const ILevelSession* session = Neighbours::LevelSession();
    // Outside a level the rate is 0 and so is the cell count above, and the event is still
    // tracked.
    const float completionRate = session != nullptr ? session->EvalLevelCompletionRate() : 0.0f;
    ZarnCustomAnalyticsEvents::Get().BoosterUsed.Track(
        completionRate, BoosterTypeName(boosterData.GetBoosterType()), emptyCells, boosterData.GetAmount());
}

int AnalyticsUtil::EvalBoardFreeCells() {
    const ILevelSession* session = Neighbours::LevelSession();
    return session != nullptr ? session->EvalBoardFreeCells() : 0;
}

}  // namespace game
