#pragma once

#include <string>

#include "game/state/custom_events.h"

namespace game {

class BoosterData;

// The catalogue of the game's typed events, built on first use; each entry has its own automatic
// parameters. Game code raises one with Get().Entry.Track(values...).
class ZarnCustomAnalyticsEvents {
  public:
    static constexpr const char* EventContextRestartFail = "restart_fail";
    static constexpr const char* EventContextRestartHud = "restart_hud";

    static const ZarnCustomAnalyticsEvents& Get();

    // A race event under the caller's name with its five values and no automatic parameters,
    // tracked at once.
    static void RaceStateChanged(const std::string& key, int raceIndex, int wins, int totalWins,
                                 int totalLoses, float raceMinutes);

    const ZarnCustomAnalyticsEvent<std::string> LevelFailed;
    const ZarnCustomAnalyticsEvent<float, std::string, int, int> BoosterUsed;
    const ZarnCustomAnalyticsEvent<std::string, int, std::string> BoosterAdded;
    const ZarnCustomAnalyticsEvent<> ReviveUsed;
    const ZarnCustomAnalyticsEvent<bool> LavaStartOffered;
    const ZarnCustomAnalyticsEvent<std::string> LavaStarted;
    const ZarnCustomAnalyticsEvent<std::string, int> LavaFailed;
    const ZarnCustomAnalyticsEvent<std::string> LavaFinish;
    const ZarnCustomAnalyticsEvent<int> CollectibleStageDone;
    const ZarnCustomAnalyticsEvent<int> ChainPanelOpened;
    const ZarnCustomAnalyticsEvent<int, int> ChainClaimed;
    const ZarnCustomAnalyticsEvent<> ConversionOfferOpened;
    const ZarnCustomAnalyticsEvent<> WheelOfFortuneOpened;
    const ZarnCustomAnalyticsEvent<int, std::string> WheelOfFortuneSpin;
    const ZarnCustomAnalyticsEvent<int> LifeBought;
    const ZarnCustomAnalyticsEvent<int> LivesRefilled;
    const ZarnCustomAnalyticsEvent<std::string, int> LivesShown;
    const ZarnCustomAnalyticsEvent<std::string> NotifOpened;
    const ZarnCustomAnalyticsEvent<int, int> BPassClaimedFree;
    const ZarnCustomAnalyticsEvent<int, int> BPassClaimedPaid;

  private:
    ZarnCustomAnalyticsEvents();
};

// Gathers the values of the booster-use event.
class AnalyticsUtil {
  public:
    AnalyticsUtil() = delete;

    // booster_used for a booster just used: completion rate, type name, free cells, amount left.
    static void TrackBoosterUsed(const BoosterData& boosterData);
    // Free cells of the running level's board; 0 outside a level.
    static int EvalBoardFreeCells();
};

}  // namespace game
