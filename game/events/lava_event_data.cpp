#include "game/events/lava_event_data.h"

#include <limits>

#include "engine/random.h"

namespace game {

LavaEventData::LavaEventData()
    : selectedChain_(KeySelectedChain, -1),
      is7Chain_(KeyIs7Chain, false),
      currentLevelsCompleted_(KeyLevelsCompleted, 0),
      chainsSelectionSeed_(KeyChainsSelectionSeed, 0),
      lastEventEnd_(KeyLastEventEnd, prefs::kNeverDate),
      forcedStartDialog_(KeyForcedStartDialog, false) {
    if (chainsSelectionSeed_.GetValue() == 0) {
        chainsSelectionSeed_.SetValue(engine::Random::Range(1, std::numeric_limits<int>::max()));
    }
}

}  // namespace game
