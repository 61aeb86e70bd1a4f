/*
 * Starts a new config with these eight sections taken from their default functions rather than
 * from the section types' own initial values.
 */
#include "game/records/game_config.h"

namespace game {

ZarnKitGameConfig::ZarnKitGameConfig()
    : hardShop(DefaultHardShop()),
      leaderboard(DefaultLeaderboard()),
      chainOffer(DefaultChainOffer()),
      battlePass(DefaultBattlePass()),
      lavaEvent(DefaultLavaEvent()),
      collectibleEvent(DefaultCollectibleEvent()),
      wheelOfFortune(DefaultWheelOfFortune()),
      challengeEventConfig(DefaultChallengeEvent()) {}

}  // namespace game
