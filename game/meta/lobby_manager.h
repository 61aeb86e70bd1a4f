#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "game/state/currency_data.h"
#include "game/state/scene_roots.h"

namespace game {

class DataUpdateManager;
class LobbyUiManager;

// The root of the lobby scene: on arrival it applies the pending streak losses, starts the lives
// ticker, builds the displayed coin balance and hands over to the lobby's interface root.
class LobbyManager final : public engine::GameBehaviour, public ISceneRoot {
  public:
    // The running lobby's root; none outside the lobby scene.
    static LobbyManager* Instance();

    // Set by the scene's builder.
    engine::Handle<LobbyUiManager> uiManager;
    engine::Handle<DataUpdateManager> dataUpdateManager;

    // A second root replaces the first, whose object goes.
    void Awake() override;
    void OnDestroy() override;
    void Init();

    [[nodiscard]] LobbyUiManager& GetUiManager() const { return *uiManager.Get(); }
    [[nodiscard]] GameVisualData& GetGameVisualData() { return *gameVisualData_; }

    // ISceneRoot.
    [[nodiscard]] IMetaSceneUi* MetaUi() const override;
    bool ShowRewardPanel(const RewardRemoteConfig& reward, bool withButton,
                         std::function<void()> onComplete) override;
    void SyncGameVisualData() override;

  private:
    std::unique_ptr<GameVisualData> gameVisualData_;
};

}  // namespace game
