#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time.h"
#include "game/meta/booster_pack_offer_plank.h"
#include "game/meta/coins_shop_item.h"
#include "game/meta/free_coins_shop_item.h"
#include "game/meta/no_ads_shop_item.h"
#include "game/meta/shop_fixture.h"
#include "game/state/game_data.h"
#include "support/screenshot_camera.h"

namespace {

using engine::TimeSpan;
using game::BoosterPackOfferPlank;
using game::GameData;

// Boosters (and with them the packs) from level 1.
void UnlockPacks(engine::Json& game) {
    game["hammerUnlockLevel"] = 1;
}

class ShopTest : public shop_test::ShopSceneTest {};

TEST_F(ShopTest, TheShopAsThePlayerSeesIt) {
    test::ScreenshotCamera camera(engine());
    ASSERT_TRUE(camera.Ready());
    SetUpStore(UnlockPacks);
    GameData::Inst().ChangeCoins(2400, "test");
    LoadLevel(12);
    OpenShop();
    EXPECT_GT(camera.Shoot(runner(), "shop_top.png"), 10000u);
    ASSERT_TRUE(TheShop().freeCoinsArrow->gameObject().activeSelf())
        << "the free coins lie below the screen, and the arrow points at them";
    // Scrolled to the bottom: the free coins and the tiers.
    auto* scroll = TheShop()
                       .popup.root->transform()
                       .Find("Sheet/Face/Items")
                       ->gameObject()
                       .GetComponent<engine::ui::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);
    runner().Advance(0.2);
    EXPECT_GT(camera.Shoot(runner(), "shop_bottom.png"), 10000u);
}

}  // namespace
