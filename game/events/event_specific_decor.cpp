/*
 * Shows or hides a lobby decoration by comparing its configured type with the one situation that
 * holds now, at start and again whenever the lava event or the pass purchase reports a change.
 */
#include "game/events/event_specific_decor.h"

#include "engine/game_object.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"

namespace game {

// The order is the priority: a purchased pass hides the lava decoration even while that event
// runs.
DecorEnabledType EventSpecificDecor::CurrentSituation() {
    if (GameData::Inst().GetBattlePassData().IsPassPurchased()) {
        return DecorEnabledType::EnabledWhenBattlePassPurchased;
    }
    if (LavaEventUtil::GetState() == LavaEventState::InProgress) {
        return DecorEnabledType::EnabledWhenLavaEvent;
    }
    return DecorEnabledType::EnabledWhenNoEvents;
}

void EventSpecificDecor::Start() {
    GameData& data = GameData::Inst();
    lavaListener_ = data.GetLavaEventData().OnStateOrLevelsChanged.Add([this] { UpdateState(); });
    passListener_ = data.GetBattlePassData().OnPassPurchased.Add([this] { UpdateState(); });
    listening_ = true;
    UpdateState();
}

void EventSpecificDecor::OnDestroy() {
    // Without a completed Start there are no listener ids to remove.
    if (listening_) {
        GameData& data = GameData::Inst();
        data.GetLavaEventData().OnStateOrLevelsChanged.Remove(lavaListener_);
        data.GetBattlePassData().OnPassPurchased.Remove(passListener_);
        listening_ = false;
    }
}

// The listeners call this directly, so a hidden decoration can turn itself on again.
void EventSpecificDecor::UpdateState() {
    gameObject().SetActive(CurrentSituation() == enabledType);
}

}  // namespace game
