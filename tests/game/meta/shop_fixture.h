#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/json.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/message_box_panel.h"
#include "game/meta/iap_manager.h"
#include "game/meta/shop.h"
#include "game/state/game_config.h"
#include "platform/platform.h"
#include "platform/purchase_store.h"
#include "service_kit/core/zarn_kit.h"

namespace shop_test {

// Both boosters (and so the packs) locked at every level, as the game shipped before it turned
// them on.
inline void LockBoosters(engine::Json& game) {
    game["hammerUnlockLevel"] = game::ZarnKitGameConfig::VeryBigLevel;
    game["shuffleUnlockLevel"] = game::ZarnKitGameConfig::VeryBigLevel;
}

// The level scene on the shipped configuration (edited by the test), with the store ready on
// its shipped catalogue and the game's purchase handlers in it.
class ShopSceneTest : public test::LevelSceneFixture {
  protected:
    using Edit = std::function<void(engine::Json& game)>;

    void SetUpStore(const Edit& edit = {}) {
        const std::string shipped = BLOMP_DEFAULT_RESOURCES_DIR;
        env_.Write("StandInStoreCatalog.json",
                   engine::files::ReadAll(shipped + "/StandInStoreCatalog.json").value_or("{}"));
        const auto text = engine::files::ReadAll(shipped + "/GameConfig_blomp-vevor_0.1.0.json");
        engine::Json game = engine::Json::parse(text.value_or("{}"))["game_config"];
        const auto sections =
            std::make_shared<kit::RemoteGameConfig>(engine::ReadJson<kit::RemoteGameConfig>(game, "shipped"));
        if (edit) {
            edit(game);
        }
        BootWith(game.dump(), sections);
        engine().SetBuildTable(game::BuildSceneTable());
        ASSERT_TRUE(runner().RunUntil([] { return kit::ZarnKit::IAP().IsReady(); }, 30));
        game::IAPManager::Initialize();
    }
    // The level scene at `levelNumber`.
    void LoadLevel(int levelNumber) {
        game::GameData::Inst().SetCurrentLevelIndex(levelNumber - 1);
        Load(test::kSmallLevel);
        runner().Advance(0.5);
    }

    game::Shop& TheShop() { return *Ui().GetShop(); }
    void OpenShop(const std::string& context = "shop_hud") {
        TheShop().Show(context);
        runner().Advance(2.0);
    }
    static platform::PurchaseStore& StandIn() { return *platform::Current().purchaseStore; }
    [[nodiscard]] std::string Toast() const {
        game::MessageBoxPanel* toast = game::MessageBoxPanel::Instance();
        return toast != nullptr && toast->gameObject().activeSelf() ? toast->messageText->text() : "";
    }
    // The publisher events named `name` since boot, by their context.
    [[nodiscard]] std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> contexts;
        for (const auto& call : PublisherCalls()) {
            if (call.value("name", "") == name) {
                contexts.push_back(call.value("json", ""));
            }
        }
        return contexts;
    }
    // A click at the middle of an interface object, as a finger gives it.
    void Tap(const engine::Component& component) {
        const engine::Rect rect = engine::ui::RectOf(component)->screenRect();
        Pointer(engine::PointerPhase::Down, rect.center());
        Pointer(engine::PointerPhase::Up, rect.center());
    }
};

}  // namespace shop_test
