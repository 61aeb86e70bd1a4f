#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/ui/ui.h"
#include "game/shop/iap_manager.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"
#include "game/ui/message_box_panel.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/store/iap_service_impl.h"

namespace purchases_test {

// A kit booted on the shipped configuration (which the test may edit first), a toast panel in
// the scene, and the game's purchase handlers registered when asked.
class PurchasesTest : public test::StateTest {
  protected:
    using Edit = std::function<void(kit::RemoteGameConfig& kitSections, engine::Json& gameObject)>;

    static engine::Json ShippedGameObject() {
        const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) +
                                                 "/GameConfig_blomp-vevor_0.1.0.json");
        return engine::Json::parse(text.value_or("{}"))["game_config"];
    }

    void BootShipped(const Edit& edit = {}) {
        engine::Json game = ShippedGameObject();
        auto sections =
            std::make_shared<kit::RemoteGameConfig>(engine::ReadJson<kit::RemoteGameConfig>(game, "shipped"));
        if (edit) {
            edit(*sections, game);
        }
        BootWith(game.dump(), sections);
        MakeToast();
        ASSERT_TRUE(runner().RunUntil([] { return kit::ZarnKit::IAP().IsReady(); }, 30));
    }
    // A new process on the same data folder, booted on the shipped configuration.
    void RelaunchShipped(const Edit& edit = {}) {
        ResetGameState();
        Relaunch();
        BootShipped(edit);
    }

    void MakeToast() {
        auto& object = engine().CreateGameObject<engine::ui::RectTransform>("Toast");
        toast_ = &object.AddComponent<game::MessageBoxPanel>();
        toast_->message = &object.AddComponent<engine::ui::CanvasGroup>();
        toast_->messageText = &object.AddComponent<engine::ui::Text>();
        toast_->Init();
    }
    [[nodiscard]] std::string Toast() const {
        return toast_ != nullptr && toast_->gameObject().activeSelf() ? toast_->messageText->text() : "";
    }

    // Buys through the game's entry point and lets the store answer.
    void Buy(const std::string& productId) {
        game::IAPManager::Purchase(productId);
        runner().StepFrames(4);
    }

    static kit::IAPService& Store() { return kit::ZarnKit::IAP(); }
    static platform::PurchaseStore& StandIn() { return *platform::Current().purchaseStore; }
    static game::GameData& Data() { return game::GameData::Inst(); }
    static int Boosters(game::BoosterType type) {
        return Data().GetBoostersData().GetBoosterData(type).GetAmount();
    }

    game::MessageBoxPanel* toast_ = nullptr;
};

}  // namespace purchases_test
