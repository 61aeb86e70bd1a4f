#include <gtest/gtest.h>

#include <string_view>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "game/flow/level_scene_fixture.h"
#include "service_kit/core/zarn_kit.h"
#include "support/host_test_support.h"
#include "support/scripted_ads.h"

namespace {

// A 4 x 3 board with one cover of each kind. Top row: a lock that opens after two collected
// parts, and a rewarded cell. Middle row: ice that breaks when its neighbour's tile goes, over a
// 5; a 0 beside it; a chain of colour 1 that opens after two 1s, over a 4. Bottom row: a 1 at
// (2, 0). The tray brings a 0, then a 1.
constexpr std::string_view kCoversLevel = R"(#Board
2_2,0,0,3
1_0_1,0_2,0,4_1_2_3
0,0,0_4,0
#BoardTiles
1
5

2
0

3
4

4
1
#ForcedTiles
0

1

3

3
#Targets
0=20
#Settings
MaxColors=6
Seed=7
)";

class CoversSceneTest : public test::LevelSceneFixture {
  protected:
    void SetUpWithAds() {
        SetUpScenes();
        kit::ZarnKit::Ads().Initialize(ads_);
    }
    void Tap(game::GridPos cell) {
        const engine::Vector2 at = Screen(CellWorld(cell));
        Pointer(engine::PointerPhase::Down, at);
        Pointer(engine::PointerPhase::Up, at);
    }

    // A rewarded ad answers when the test says, as a real one answers after it has played.
    static std::shared_ptr<test::ScriptedAds> MakeAds() {
        auto ads = std::make_shared<test::ScriptedAds>();
        ads->answerAtOnce = false;
        return ads;
    }

    std::shared_ptr<test::ScriptedAds> ads_ = MakeAds();
};

TEST_F(CoversSceneTest, EachCoverOpensByPointerWhenItsRuleIsMet) {
    SetUpWithAds();
    Load(kCoversLevel);
    runner().Advance(0.6);
    ASSERT_TRUE(State(0, 2).IsLocked());
    ASSERT_TRUE(State(3, 2).IsRewarded());
    ASSERT_TRUE(State(0, 1).IsFrozen());
    ASSERT_TRUE(State(3, 1).IsChained());
    const game::CellCovers covers = Board().GetBoard().TryGetCell(0, 2)->Covers();
    const game::CellCovers& ice = Board().GetBoard().TryGetCell(0, 1)->Covers();
    const game::CellCovers& chain = Board().GetBoard().TryGetCell(3, 1)->Covers();
    const game::CellCovers& rewarded = Board().GetBoard().TryGetCell(3, 2)->Covers();

    // The 0 beside the 0 at (1, 1): two parts collected open the lock, and the tile leaving
    // (1, 1) breaks the ice beside it, which lets its 5 out.
    Drop(0, {2, 1});
    EXPECT_TRUE(State(0, 2).IsFree());
    ASSERT_NE(covers.locked, nullptr);
    EXPECT_TRUE(covers.locked->OpenedAt().has_value());
    ASSERT_TRUE(State(0, 1).IsFilled());
    EXPECT_EQ(State(0, 1).GetTile()->ToLayout(), (game::TileLayout{{5}}));
    ASSERT_NE(ice.frozen, nullptr);
    EXPECT_TRUE(ice.frozen->IsDestroyed());
    EXPECT_TRUE(ice.frozen->OpenedAt().has_value());
    EXPECT_TRUE(State(3, 1).IsChained());

    // The 1 beside the 1 at (2, 0): two 1s free the chained cell at once; the cover counts the
    // pieces flying to it down and opens when the last lands.
    Drag(1, {1, 0});
    Release();
    ASSERT_TRUE(runner().RunUntil([&] { return State(3, 1).IsFilled(); }, 120));
    ASSERT_NE(chain.chained, nullptr);
    EXPECT_GT(chain.chained->ShownCount(), 0);
    EXPECT_FALSE(chain.chained->OpenedAt().has_value());
    ASSERT_TRUE(runner().RunUntil([&] { return chain.chained->OpenedAt().has_value(); }, 120));
    EXPECT_EQ(chain.chained->ShownCount(), 0);
    EXPECT_EQ(State(3, 1).GetTile()->ToLayout(), (game::TileLayout{{4}}));

    // Each tap on the rewarded cell asks for an ad; one not watched to its end leaves it shut,
    // one watched opens it.
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == game::GameState::PlayerInput; }, 120));
    ASSERT_NE(rewarded.rewarded, nullptr);
    EXPECT_NEAR(rewarded.rewarded->VideoIconScale(), 0.5f, 0.01f);
    Tap({3, 2});
    ASSERT_EQ(ads_->rewarded, (std::vector<std::string>{"ad_rewarded_tile"}));
    ads_->Answer(false);
    runner().Advance(0.2);
    EXPECT_TRUE(State(3, 2).IsRewarded());
    EXPECT_FALSE(rewarded.rewarded->OpenedAt().has_value());
    Tap({3, 2});
    EXPECT_EQ(ads_->rewarded.size(), 2u);
    ads_->Answer(true);
    EXPECT_TRUE(State(3, 2).IsFree());
    EXPECT_TRUE(rewarded.rewarded->OpenedAt().has_value());
    // Opened covers are drawn no more once they have shrunk away.
    runner().Advance(0.6);
    const double now = Board().Now();
    EXPECT_FALSE(covers.locked->IsShownAt(now));
    EXPECT_FALSE(chain.chained->IsShownAt(now));
    EXPECT_FALSE(rewarded.rewarded->IsShownAt(now));
}

TEST_F(CoversSceneTest, WhileNoAdIsReadyTheCoverShowsItsLoaderAndEasesToTheVideoIcon) {
    ads_->rewardedReady = false;
    SetUpWithAds();
    Load(kCoversLevel);
    runner().Advance(0.5);
    const game::RewardedTileEntity& cover = *State(3, 2).GetRewardedTile();
    EXPECT_NEAR(cover.LoadingIconScale(), 0.5f, 1e-4f);
    EXPECT_NEAR(cover.VideoIconScale(), 0, 1e-4f);
    ads_->rewardedReady = true;
    runner().Advance(0.1);
    EXPECT_GT(cover.VideoIconScale(), 0.05f);
    EXPECT_LT(cover.VideoIconScale(), 0.45f);
    runner().Advance(0.6);
    EXPECT_NEAR(cover.VideoIconScale(), 0.5f, 0.01f);
}

TEST_F(CoversSceneTest, AnAdAnsweredAfterTheLevelSceneHasGoneChangesNothing) {
    SetUpWithAds();
    Load(kCoversLevel);
    runner().Advance(0.5);
    Tap({3, 2});
    ASSERT_EQ(ads_->pending.size(), 1u);
    Manager().ReloadLevel();
    AwaitLevel(kCoversLevel);
    runner().Advance(0.5);
    ads_->Answer(true);
    runner().Step();
    EXPECT_TRUE(State(3, 2).IsRewarded());
}

// Draws the board in motion with the software renderer: a figure held over its cell with the
// parts it would merge lit, then the merge with its pieces flying to the chain. The pictures go
// to $BLOMP_SCREENSHOT_DIR when set (to look at).
TEST_F(CoversSceneTest, TheBoardInMotionDraws) {
    const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
    host_test::TempDir temp;
    const std::filesystem::path folder =
        keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : temp.Path();
    auto renderer = engine::CreateSdlSurfaceRenderer({engine().screen().width, engine().screen().height});
    ASSERT_NE(renderer, nullptr);
    const engine::RenderSystem render(engine(), *renderer);
    SetUpWithAds();
    Load(kCoversLevel);
    runner().Advance(0.8);
    const auto shoot = [&](const std::string& name) {
        runner().Step();
        EXPECT_TRUE(renderer->SaveScreenshot(folder / name));
        EXPECT_GT(std::filesystem::file_size(folder / name), 10000u);
        return render.lastFrame().commands().size();
    };
    // The 0s merge and fly to their counter in the targets strip.
    Drag(0, {2, 1});
    Release();
    runner().Advance(0.62);
    const std::size_t flying = shoot("board_flying.png");
    ASSERT_TRUE(runner().RunUntil([&] { return Session().State == game::GameState::PlayerInput; }, 240));
    Drag(1, {1, 0});
    runner().Advance(0.3);
    const std::size_t held = shoot("board_held.png");
    Release();
    runner().Advance(0.45);
    const std::size_t merging = shoot("board_merging.png");
    // The lit parts and the chain's pieces are drawn on top of the board's own shapes.
    EXPECT_GT(flying, 40u);
    EXPECT_GT(held, 40u);
    EXPECT_GT(merging, 40u);
}

}  // namespace
