/*
 * Works out which phase the lava event is in and records wins, rewards and the end of a chain. The
 * times derive from the saved end of the last event: first the cooldown runs, then the window in
 * which a chain can be played. GetState also moves an expired cycle on, so a mere query can change
 * the event data. LevelCompleted and QueueFailAnimation leave static flags and snapshots for the
 * lobby, and GetCurrentChain falls back on them once no chain is running.
 */
#include "game/events/lava_event_util.h"

#include <algorithm>
#include <vector>

#include "game/level_ui/list_extensions.h"
#include "game/levels/seeded_random.h"
#include "game/meta/reward_utility.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game {

namespace {

LavaEventData& Data() {
    return GameData::Inst().GetLavaEventData();
}

int LevelNumber() {
    return GameData::Inst().GetCurrentLevelNumber();
}

// The chain of the list that this level may play, drawn with the cycle's generator.
int PickChain(const std::vector<LavaEventRewardChain>& chains, int level, SeededRandom& rnd) {
    std::vector<int> admitted;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const LavaEventRewardChain& chain = chains[i];
        // A bound of 0 or less is no bound. At level 30, chains with bounds 0-20, 21-0 and 25-40
        // admit indexes 1 and 2; the draw is among these, and the result is an index into the full
        // list.
        if ((chain.minLevel <= 0 || level >= chain.minLevel) &&
            (chain.maxLevel <= 0 || level <= chain.maxLevel)) {
            admitted.push_back(static_cast<int>(i));
        }
    }
    const int at = ListExtensions::RandomIndex(admitted, rnd);
    return at < 0 ? -1 : admitted[static_cast<std::size_t>(at)];
}

class LavaEventRules final : public ILavaEventRules {
  public:
    LavaEventState GetState() override { return LavaEventUtil::GetState(); }
    std::optional<LavaEventRewardChain> GetCurrentChain(int& levelsCount) override {
        return LavaEventUtil::GetCurrentChain(levelsCount);
    }
};

}  // namespace

LavaEventState LavaEventUtil::GetState() {
    if (!Data().Config()) {
        return LavaEventState::Disabled;
    }
    if (LevelNumber() < ZarnKitConfigWrapper::GameConfig()->lavaEventUnlockLevel) {
        return LavaEventState::Locked;
    }
    // Comes before the check for a selected chain, so a chain still running when the time is up is
    // ended too.
    if (GetRemainingTime() < engine::TimeSpan::Zero) {
        SwitchToNextEvent();
    }
    if (Data().HasChainSelected()) {
        return LavaEventState::InProgress;
    }
    return GetRemainingCooldown() > engine::TimeSpan::Zero ? LavaEventState::OnCooldown
                                                           : LavaEventState::Available;
}

engine::TimeSpan LavaEventUtil::GetRemainingTime() {
    const LavaEventConfig* config = Data().Config();
    // With a cooldown of 60 minutes and a duration of 120, an event that ended at 12:00 is next
    // open from 13:00 to 15:00.
    const int minutes = config ? SaturatingAdd(config->cooldownMinutes, config->durationMinutes) : 0;
    return Data().LastEventEnd().AddMinutes(minutes) - AdjustableDateTime::UtcNow();
}

engine::TimeSpan LavaEventUtil::GetRemainingCooldown() {
    const LavaEventConfig* config = Data().Config();
    return Data().LastEventEnd().AddMinutes(config ? config->cooldownMinutes : 0) -
           AdjustableDateTime::UtcNow();
}

void LavaEventUtil::SwitchToNextEvent() {
    // Measured before EndEvent, as it depends on the last end. With a cooldown of 60 minutes and a
    // window that closed at 15:00, a switch at 15:30 sets the last end to 15:00 and leaves 30
    // minutes of cooldown. After a long absence the overrun is capped at the cooldown, which is
    // then just over, so a full window opens at once.
    const engine::TimeSpan overrun = -GetRemainingTime();
    const LavaEventConfig* config = Data().Config();
    const engine::TimeSpan cooldown = engine::TimeSpan::FromMinutes(config ? config->cooldownMinutes : 0);
    prefs::SaveBatch batch;
    Data().EndEvent(false);
    if (overrun > engine::TimeSpan::Zero) {
        Data().SetLastEventEnd(AdjustableDateTime::UtcNow() - std::min(overrun, cooldown));
    }
}

void LavaEventUtil::GetAvailableChainIndexes(int& index5, int& index7) {
    index5 = -1;
    index7 = -1;
    const LavaEventConfig* config = Data().Config();
    if (!config) {
        return;
    }
    const int level = LevelNumber();
    // The same seed, level and config give the same pair on each call. Both picks draw from one
    // generator, so their order matters.
    SeededRandom rnd(Data().ChainsSelectionSeed());
    index5 = PickChain(config->chains5, level, rnd);
    index7 = PickChain(config->chains7, level, rnd);
}

std::optional<LavaEventRewardChain> LavaEventUtil::GetCurrentChain(int& levelsCount) {
    levelsCount = 0;
    // LastSelectedChain keeps a chain available after it has ended; -1 means there is none.
    if (GetState() != LavaEventState::InProgress && LastSelectedChain == -1) {
        return std::nullopt;
    }
    const LavaEventConfig* config = Data().Config();
    if (!config) {
        return std::nullopt;
    }
    const auto& chains = Data().Is7Chain() ? config->chains7 : config->chains5;
    if (chains.empty()) {
        return std::nullopt;
    }
    levelsCount = Data().SelectedChainLevelsCount();
    const int index = Data().HasChainSelected() ? Data().SelectedChain() : LastSelectedChain;
    // The list may be shorter than when the index was stored: index 4 in a list of 3 chains
    // becomes 2.
    return chains[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(chains.size()) - 1))];
}

void LavaEventUtil::LevelCompleted() {
    if (GetState() != LavaEventState::InProgress) {
        return;
    }
    int levelsCount = 0;
    const auto chain = GetCurrentChain(levelsCount);
    if (!chain) {
        return;
    }
    LavaEventData& data = Data();
    // The step, its reward and the end of the chain reach the disk together.
    prefs::SaveBatch batch;
    if (data.LevelsCompleted() == levelsCount) {
        data.SetCurrentLevelsCompleted(levelsCount - 1);  // a full chain still running replays its last step
    }
    if (data.LevelsCompleted() >= levelsCount) {
        return;
    }
    data.LevelCompleted();
    ShowLevelCompleteAnimation = true;
    const int done = data.LevelsCompleted();
    // The rewards run parallel to the levels: with reward levels 2 and 5, the fifth win gives
    // rewards[1]. A win between steps gives nothing.
    const auto step = std::find(chain->rewardLevels.begin(), chain->rewardLevels.end(), done);
    if (step != chain->rewardLevels.end()) {
        const RewardRemoteConfig& reward =
            chain->rewards[static_cast<std::size_t>(step - chain->rewardLevels.begin())];
        // The reward is credited right away below; PendingGift keeps it for the lobby to present.
        // The snapshot is taken while the chain is still selected, before EndEvent.
        PendingGift = reward;
        LastSelectedChain = data.SelectedChain();
        LastLevelsCompleted = done;
        RewardUtility::ApplyReward(reward, RewardUtility::SourceLavaEvent);
    }
    // Reward steps set beyond the chain's length would otherwise never end it.
    if (done >= std::min(chain->rewardLevels.back(), levelsCount)) {
        data.EndEvent(true);
    }
}

// Reads the chain and its count as they stand, so it belongs before the lost chain is ended.
void LavaEventUtil::QueueFailAnimation() {
    ShowFailAnimation = true;
    LastSelectedChain = Data().SelectedChain();
    LastLevelsCompleted = Data().LevelsCompleted();
}

void LavaEventUtil::ResetForTests() {
    ShowLevelCompleteAnimation = false;
    ShowFailAnimation = false;
    PendingGift.reset();
    LastSelectedChain = -1;
    LastLevelsCompleted = -1;
}

std::shared_ptr<ILavaEventRules> MakeLavaEventRules() {
    return std::make_shared<LavaEventRules>();
}

}  // namespace game
