/*
 * Plays the battle pass screens of the lobby against a fixed season and a fixed clock. Wins,
 * purchases and pending bundles are put straight into the pass data, and the checks then read what
 * the widget, the panel and its stage rows make of them. The order matters: the clock first, then
 * the lobby, then the progress, then the opening of the panel, because the pass keeps the stage
 * last shown and the panel animates from there. The last test opens the lobby on an empty config
 * and expects the views to stay shut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/events/battle_pass_buy_popup.h"
#include "game/events/battle_pass_panel.h"
#include "game/events/battle_pass_stage_block.h"
#include "game/events/battle_pass_widget.h"
#include "game/flow/events/event_views_fixture.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/services/audio_manager.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/lives_widget.h"
#include "game/shop/single_reward_display.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::BattlePassData;
using game::BattlePassState;
using game::GameData;

// Season 6 runs all June: stages of 0, 2, 3, 3, 3 and 3 levels.
constexpr const char* kPass = R"({"battlePassFromLevel": 1, "battlePass": {"dailyReward": {"wheelSpins": 1},
  "seasons": [{"id": 6, "productId": "BattlePass6", "startTime": "2024-06-01T00:00:00",
               "endTime": "2024-06-30T00:00:00", "stages": [
    {"levels": 0, "freeReward": {"coins": 10}, "paidReward": {"coins": 100}},
    {"levels": 2, "freeReward": {"hammers": 1}, "paidReward": {"shuffles": 2}},
    {"levels": 3, "freeReward": {"coins": 30}, "paidReward": {"coins": 300}},
    {"levels": 3, "freeReward": {"coins": 40}, "paidReward": {"coins": 400}},
    {"levels": 3, "freeReward": {"coins": 50}, "paidReward": {"coins": 500}},
    {"levels": 3, "freeReward": {"coins": 60}, "paidReward": {"coins": 600}}]}]}})";

class BattlePassViewsTest : public test::EventViewsTest {
  protected:
    // June 8, 10:00 lies inside the season, 21 days and 14 hours before its end on June 30 at
    // 00:00, which is the countdown the widget test expects. It is set in the constructor so that
    // it holds before SetUp opens the lobby.
    BattlePassViewsTest() { clock_->Set(DateTime(2024, 6, 8, 10, 0, 0, DateTimeKind::Local)); }
    void SetUp() override {
        OpenLobby(kPass);
        // A fatal failure during SetUp keeps the test body from running, so the tests can rely on
        // an active season.
        ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    }
    static BattlePassData& Pass() { return GameData::Inst().GetBattlePassData(); }
    game::BattlePassPanel& Panel() { return Lobby<game::BattlePassPanel>(); }
    game::BattlePassWidget& Widget() { return Lobby<game::BattlePassWidget>(); }
    // The index is the stage number, 0 to 5 with this season, and is not checked. The rows stand
    // in the opposite order among their siblings.
    game::BattlePassStageBlock& Row(int stage) {
        return *Panel().StageBlocks()[static_cast<std::size_t>(stage)].Get();
    }
    // Reads the object's own switch and not those of its parents. An empty handle counts as
    // hidden.
    static bool Shows(const engine::Handle<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    template <class T>
    static bool Shows(const engine::Handle<T>& component) {
        return component && component->gameObject().activeSelf();
    }
    // Counts wins in the data without playing a level, so an open view has to notice them by
    // itself.
    void Win(int levels) {
        for (int i = 0; i < levels; ++i) {
            Pass().LevelWon();
        }
    }
    // Goes through the widget's button and waits until the progress animation is over, so that
    // texts and rows are final when the test reads them. A failed ASSERT leaves this helper but
    // not the calling test.
    void OpenPanel() {
        Click(*Widget().button.Get());
        ASSERT_TRUE(Panel().IsShown());
        ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsAnimating(); }, 900));
    }
};

// Stage 0 takes no levels, so both of its rewards can be claimed without a win once the pass is
// bought: 10 coins free, then 100 paid, 110 in all.
TEST_F(BattlePassViewsTest, ClaimsGrantTheirBundleOnceAndHideTheirButtons) {
    Pass().SetPassPurchased();
    OpenPanel();
    ASSERT_EQ(Panel().StageBlocks().size(), 6u);
    EXPECT_EQ(Row(0).transform().GetSiblingIndex(), 5) << "the first stage stands at the bottom";
    EXPECT_TRUE(Shows(Row(0).claimFree));
    EXPECT_TRUE(Shows(Row(0).claimPaid));
    EXPECT_FALSE(Shows(Row(0).lockedPaid));
    EXPECT_FALSE(Shows(Row(1).claimFree)) << "not reached";
    runner().Advance(0.8);
    Shoot("battle_pass_panel.png");

    Click(*Row(0).ClaimFree());
    EXPECT_EQ(GameData::Inst().GetCoins(), 10);
    EXPECT_FALSE(Shows(Row(0).claimFree));
    EXPECT_TRUE(Shows(Row(0).claimedFree));
    ASSERT_EQ(Named({"pass_claimed_free"}).size(), 1u);
    // Named puts the event's name before its JSON, so a search for a fragment is enough to check
    // season and stage.
    EXPECT_NE(Named({"pass_claimed_free"})[0].find(R"("season":6,"stage":0)"), std::string::npos);
    Click(*Row(0).ClaimPaid());
    EXPECT_EQ(GameData::Inst().GetCoins(), 110);
    EXPECT_FALSE(Shows(Row(0).claimPaid));
    EXPECT_TRUE(Shows(Row(0).claimedPaid));
    EXPECT_EQ(Named({"pass_claimed_paid"}).size(), 1u);
    // The button is hidden by now, so its handler is invoked directly. The claim itself has to
    // refuse, not just the hidden button.
    Row(0).claimFree->onClick.Invoke();
    EXPECT_EQ(GameData::Inst().GetCoins(), 110) << "a second claim pays nothing";
    // Stage 0 is claimed on both sides and stage 1 still needs two wins, so nothing is left to
    // collect.
    EXPECT_FALSE(Pass().HasAnyUnclaimedReward());
}

TEST_F(BattlePassViewsTest, WithoutThePassEveryPaidRewardIsLockedAndSaysSo) {
    OpenPanel();
    // The lock covers the reached stage 0 as well as the stages still ahead: without the pass,
    // progress makes no difference to the paid side.
    for (const auto& row : Panel().StageBlocks()) {
        EXPECT_TRUE(Shows(row->lockedPaid));
        EXPECT_FALSE(Shows(row->claimPaid));
    }
    EXPECT_TRUE(Shows(Panel().buyBlock));
    struct Case {
        int stage;
        bool paid;
        const char* text;
    };
    // The paid side gives the same answer for both stages. The free side depends on progress:
    // stage 0 is reached at once, while stage 3 needs 2 + 3 + 3 = 8 wins.
    for (const Case& c : {Case{0, true, "Purchase pass to claim this reward"},
                          Case{3, true, "Purchase pass to claim this reward"},
                          Case{0, false, "Tap \"claim\" to claim this reward!"},
                          Case{3, false, "Play levels to unlock this reward!"}}) {
        game::BattlePassStageBlock& row = Row(c.stage);
        (c.paid ? row.tapZonePaid : row.tapZoneFree)->onClick.Invoke();
        EXPECT_EQ(Panel().tooltipText->text(), c.text) << c.stage << c.paid;
    }
    runner().Advance(0.6);
    Shoot("battle_pass_tooltip.png");
    // Claiming changes the answer of the same tap zone, which asked for a tap on "claim" a moment
    // ago.
    Click(*Row(0).ClaimFree());
    Row(0).tapZoneFree->onClick.Invoke();
    EXPECT_EQ(Panel().tooltipText->text(), "You already claimed this reward!");
    runner().Advance(3.2);
    EXPECT_FLOAT_EQ(Panel().tooltip->localScale().x, 0) << "the tooltip goes by itself";
}

TEST_F(BattlePassViewsTest, ProgressSinceTheLastOpeningIsAnimatedOnce) {
    OpenPanel();
    // Stage 0 is complete from the start, so the bar already counts towards stage 1 and its two
    // levels.
    EXPECT_EQ(Panel().levelsProgress->text(), "<b>0/2</b>");
    Panel().Hide();
    Win(5);  // stages 1 and 2 done: the active stage is 3
    ASSERT_EQ(Pass().CurrentActiveStage(), 3);
    // The first opening saved stage 1. The gap between 1 and 3 is what the next opening animates.
    ASSERT_EQ(Pass().CurrentActiveStageSaved(), 1);
    Click(*Widget().button.Get());
    ASSERT_TRUE(Panel().IsAnimating());
    EXPECT_EQ(Panel().stageText->text(), "<b>2</b>") << "from the stage last shown";
    game::AudioManager& audio = *game::AudioManager::Instance();
    // Sounds played before this point are left out of the counts below.
    const std::size_t before = audio.Calls().size();
    runner().Advance(1.3);
    EXPECT_EQ(Panel().stageText->text(), "<b>3</b>");
    ASSERT_TRUE(runner().RunUntil([&] { return !Panel().IsAnimating(); }, 900));
    // The label is the stage number plus one: saved stage 1 reads 2, and active stage 3 reads 4.
    EXPECT_EQ(Panel().stageText->text(), "<b>4</b>");
    EXPECT_EQ(Panel().levelsProgress->text(), "<b>0/3</b>");
    int rewards = 0;
    int pumps = 0;
    for (std::size_t i = before; i < audio.Calls().size(); ++i) {
        rewards += audio.Calls()[i].sound == "reward" ? 1 : 0;
        pumps += audio.Calls()[i].sound == "pump" ? 1 : 0;
    }
    EXPECT_EQ(rewards, 2) << "the bar filled twice";
    EXPECT_EQ(pumps, 2) << "two rows unlocked";
    EXPECT_FLOAT_EQ(Row(2).FillingPath->fillAmount(), 1);
    EXPECT_EQ(Pass().CurrentActiveStageSaved(), 3) << "saved for the next opening";
    EXPECT_TRUE(Shows(Row(3).backgroundReached)) << "the active stage stands out";
    Shoot("battle_pass_progress.png");

    Panel().Hide();
    Click(*Widget().button.Get());
    EXPECT_EQ(Panel().stageText->text(), "<b>4</b>") << "nothing more to animate";
}

TEST_F(BattlePassViewsTest, BuyingWhileThePanelIsOpenShowsThePaidClaims) {
    Win(2);
    OpenPanel();
    Click(*Panel().openBuyPopup.Get());
    game::BattlePassBuyPopup& buy = Lobby<game::BattlePassBuyPopup>();
    ASSERT_TRUE(buy.IsShown());
    runner().Advance(0.6);
    Shoot("battle_pass_buy.png");
    // Both views are open at this moment and must react to the purchase itself, without being
    // opened again.
    ASSERT_TRUE(Pass().SetPassPurchased());  // what the season product's purchase does
    EXPECT_FALSE(buy.IsShown());
    EXPECT_FALSE(Shows(Panel().buyBlock));
    EXPECT_TRUE(Shows(Row(0).claimPaid));
    EXPECT_TRUE(Shows(Row(1).claimPaid));
    // Two wins reach stage 1. Stage 2 needs 2 + 3 = 5, so the purchase does not open its claim.
    EXPECT_FALSE(Shows(Row(2).claimPaid));
    EXPECT_FALSE(Shows(Row(1).lockedPaid));
}

TEST_F(BattlePassViewsTest, ThePanelHidesTheLivesCounterAndClosesWithTheSeason) {
    game::LivesWidget* lives = game::LobbyManager::Instance()->GetUiManager().GetLivesWidget();
    ASSERT_NE(lives, nullptr);
    OpenPanel();
    EXPECT_FALSE(lives->IsCounterVisibleForLayout());
    Click(*Panel().closeButton.Get());
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(lives->IsCounterVisibleForLayout());

    OpenPanel();
    // The clock jumps past the end of June 30 while the panel is open; a little over a second is
    // then enough for it to close.
    clock_->Set(DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Local));
    runner().Advance(1.1);
    EXPECT_FALSE(Panel().IsShown()) << "the season ended while it was open";
    Widget().OpenBattlePass();
    EXPECT_FALSE(Panel().IsShown());
}

TEST_F(BattlePassViewsTest, TheWidgetShowsTheStageAndFliesAKeyAfterAWin) {
    EXPECT_TRUE(Widget().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Widget().progressBar->fillAmount(), 0.14f);
    runner().Advance(1.1);
    EXPECT_EQ(Widget().timerText->text(), "<b>21d 14h</b>");
    EXPECT_TRUE(Widget().notification->activeSelf()) << "stage 0's rewards wait";
    Win(1);
    // The fill runs from 0.14 to 0.86, a span of 0.72. One win of the two that stage 1 needs gives
    // 0.14 + 0.36 = 0.5.
    EXPECT_FLOAT_EQ(game::BattlePassWidget::ProgressFill(), 0.14f + 0.72f * 0.5f);
    ASSERT_TRUE(Widget().ShouldFlyAnything());
    // Counted before the flight, because the flying copy is added beside the original key and has
    // to be gone again afterwards.
    const int children = Widget().keySource->parent()->childCount();
    Widget().Fly();
    EXPECT_FALSE(Widget().ShouldFlyAnything()) << "once per batch of won levels";
    EXPECT_EQ(Widget().keySource->parent()->childCount(), children + 1) << "a copy of the key flies";
    runner().Advance(0.7);
    Shoot("battle_pass_widget.png");
    runner().Advance(1.2);
    EXPECT_EQ(Widget().keySource->parent()->childCount(), children) << "and is gone when it landed";
    // With the earlier win this makes 31, far beyond the 14 levels of the season, so the fill has
    // to stop at its upper end.
    Win(30);
    EXPECT_FLOAT_EQ(game::BattlePassWidget::ProgressFill(), 0.86f) << "a finished pass stands full";
}

// The cases fit 1 - (stage - 3.5) / (total - 3.5), held between 0 and 1. Stage 8 of 16 gives 1 -
// 4.5 / 12.5 = 0.64, stage 3 would pass 1 and stage 20 would fall below 0.
TEST_F(BattlePassViewsTest, NormalisedScrollPositions) {
    struct Case {
        int stage;
        int total;
        float position;
    };
    for (const Case& c :
         {Case{0, 16, 1}, Case{3, 16, 1}, Case{8, 16, 1 - 4.5f / 12.5f}, Case{16, 16, 0}, Case{20, 16, 0}}) {
        EXPECT_FLOAT_EQ(game::BattlePassPanel::GetNormalizedScrollPos(c.stage, c.total), c.position)
            << c.stage;
    }
}

TEST_F(BattlePassViewsTest, TheLobbyShowsAPendingBundleAndSkipsAnEmptyOne) {
    game::LobbyOpenQueue& queue = game::LobbyManager::Instance()->GetUiManager().GetOpenQueue();
    game::ILobbyOpenQueueElement* element = queue.Get(game::LobbyQueueSlot::BattlePassMissingReward);
    ASSERT_NE(element, nullptr);
    Pass().PendingReward = game::RewardRemoteConfig::Empty();
    // A bundle that is present but empty counts as nothing to show. Process must still report
    // completion, or the opening queue would wait for it.
    EXPECT_FALSE(element->ShouldBeProcessed(false));
    int completions = 0;
    element->Process([&] { ++completions; }, false);
    EXPECT_EQ(completions, 1) << "an empty bundle goes on at once";

    game::RewardRemoteConfig dailies;
    dailies.wheelSpins = 3;
    Pass().PendingReward = dailies;
    ASSERT_TRUE(element->ShouldBeProcessed(true));
    element->Process([&] { ++completions; }, true);
    // The bundle is cleared as soon as the panel takes it, before the player claims, while
    // completion is reported after the claim.
    EXPECT_FALSE(Pass().PendingReward.has_value()) << "taken and cleared";
    game::ContentRewardPanel& rewards =
        *game::LobbyManager::Instance()->GetUiManager().GetContentRewardPanel();
    EXPECT_TRUE(rewards.IsShown());
    EXPECT_TRUE(element->IsProcessing());
    runner().Advance(0.6);
    Shoot("battle_pass_pending.png");
    Click(*rewards.claimButton.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return completions == 2; }, 300));
    EXPECT_FALSE(element->IsProcessing());
    EXPECT_EQ(GameData::Inst().GetWheelOfFortuneData().SpinTokensCount(), 0) << "shown, never credited here";
}

// Derives from the common fixture directly, so neither the June clock nor the season config is set
// up.
class BattlePassLockedViewsTest : public test::EventViewsTest {};

TEST_F(BattlePassLockedViewsTest, TheWidgetHidesWhileThePassIsLocked) {
    OpenLobby("{}");
    EXPECT_FALSE(Lobby<game::BattlePassWidget>().gameObject().activeSelf());
    // Calls the handler directly, since the hidden widget offers no button to click.
    Lobby<game::BattlePassWidget>().OpenBattlePass();
    EXPECT_FALSE(Lobby<game::BattlePassPanel>().IsShown());
}

}  // namespace
