#pragma once

#include <functional>
#include <string>

namespace game {

// Where the online services reach parts of the game that are put together elsewhere. Each hook
// names its target; until it is connected it does the least that keeps the player's progress
// safe. Main thread only.
struct OnlineSeams {
    // A short message to the player: MessageBoxPanel::ShowMessage.
    std::function<void(const std::string& text)> showMessage;
    // After a cloud snapshot changed the progress: the running lobby's or level's fade manager
    // switches to the lobby; nothing in the loader.
    std::function<void()> returnToLobby;
    // CollectibleEventData::ForceSetProgress.
    std::function<void(int stage, int items)> forceSetCollectibleProgress;
    // BattlePassData::IsPassPurchased of the running season.
    std::function<bool()> isPassPurchased;

    static OnlineSeams& Get();
    // Every hook back to its stand-in (tests).
    static void Reset();
};

}  // namespace game
