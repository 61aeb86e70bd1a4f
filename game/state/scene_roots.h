#pragma once

#include <functional>

#include "engine/object.h"

namespace game {

class IMetaSceneUi;
struct RewardRemoteConfig;

// A running scene's root as the code below the scenes reaches it: the level scene's game manager
// and the lobby's manager, each known here for as long as it lives.
class ISceneRoot {
  public:
    virtual ~ISceneRoot() = default;
    // The scene's meta pieces (coins, lives, the shop and its popups); none while its interface
    // is not built.
    [[nodiscard]] virtual IMetaSceneUi* MetaUi() const = 0;
    // Shows the bundle on the scene's reward panel, which calls onComplete when its presentation
    // ends; false when the scene has no reward panel.
    virtual bool ShowRewardPanel(const RewardRemoteConfig& reward, bool withButton,
                                 std::function<void()> onComplete) = 0;
    // Brings the counters the scene shows up to the stored values.
    virtual void SyncGameVisualData() = 0;
};

class SceneRoots {
  public:
    SceneRoots() = delete;

    // None outside their scenes.
    [[nodiscard]] static ISceneRoot* Level();
    [[nodiscard]] static ISceneRoot* Lobby();
    // A root takes its slot in Awake and gives it up when it goes; a root that is not the one in
    // the slot changes nothing.
    static void SetLevel(engine::Handle<ISceneRoot> root);
    static void SetLobby(engine::Handle<ISceneRoot> root);
    static void ClearLevel(const ISceneRoot& root);
    static void ClearLobby(const ISceneRoot& root);
};

}  // namespace game
