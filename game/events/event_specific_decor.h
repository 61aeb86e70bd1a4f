#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"

namespace game {

enum class DecorEnabledType : std::int32_t {
    EnabledWhenNoEvents = 0,
    EnabledWhenLavaEvent = 1,
    EnabledWhenBattlePassPurchased = 2,
};

// A lobby decoration shown only in one situation: the season's pass bought, else a lava event
// running, else neither.
class EventSpecificDecor final : public engine::GameBehaviour {
  public:
    DecorEnabledType enabledType = DecorEnabledType::EnabledWhenNoEvents;

    [[nodiscard]] static DecorEnabledType CurrentSituation();
    void UpdateState();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Event<>::Id lavaListener_ = 0;
    engine::Event<>::Id passListener_ = 0;
    bool listening_ = false;
};

}  // namespace game
