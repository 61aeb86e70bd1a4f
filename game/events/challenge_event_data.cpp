#include "game/events/challenge_event_data.h"

#include <algorithm>

#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

ChallengeEventData::ChallengeEventData()
    : tokens_(KeyTokens, 0),
      level_(KeyLevel, 0),
      config_(ZarnKitConfigWrapper::GameConfig()->challengeEventConfig),
      // The first counted win pays a token at once; a remote levelsForToken of 0 or less must not
      // leave a negative count in a non-negative value.
      levelsForToken_(KeyLevelsForToken, std::max(SaturatingSub(config_.levelsForToken, 1), 0)) {}

}  // namespace game
