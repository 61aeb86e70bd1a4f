#include "game/events/wheel_of_fortune_data.h"

#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {
int StartingSpins() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config->wheelOfFortune ? config->wheelOfFortune->freeSpinsCount : 0;
}
}  // namespace

WheelOfFortuneData::WheelOfFortuneData()
    : spinsCount_(KeySpinsCount, StartingSpins()),
      freeSpin_(KeyFreeSpin, true),
      refill_(KeyRefill, prefs::kNeverDate) {}

}  // namespace game
