#pragma once

#include <memory>

namespace engine {
class Transform;
}

namespace game {

class BattlePassBuyPopup;
class BattlePassInfoPanel;
class BattlePassPanel;
class BattlePassWidget;
class LobbyBattlePassMissingRewardDisplayer;
struct LobbySceneParts;

// The battle pass's lobby views, as the lobby scene holds them.
struct BattlePassViews {
    BattlePassWidget* widget = nullptr;
    BattlePassPanel* panel = nullptr;
    BattlePassBuyPopup* buyPopup = nullptr;
    BattlePassInfoPanel* infoPanel = nullptr;
};

// Builds the widget under `widgetParent` (its key flies from `keySource`) and the popups under
// `popupParent`, references set.
BattlePassViews BuildBattlePassViews(engine::Transform& widgetParent, engine::Transform& popupParent,
                                     engine::Transform& keySource);
// Builds them into the lobby scene: the widget in the right column, the pending-reward element in
// the opening queue, the lives counter and the reward panel the lobby's own.
void BuildBattlePassLobbyPieces(LobbySceneParts& parts);

}  // namespace game
