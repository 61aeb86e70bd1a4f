/*
 * Tests the queue that opens the lobby's panels one after another, first on its own with fake
 * elements and then inside the real lobby scene, together with the lobby's widgets, labels and
 * Play button. Add puts an element into a slot, Build settles what the visit may run, and
 * MoveToNext starts an element, whose completion call starts the next. The fakes write each start
 * into a shared Journal, which the queue tests compare with the expected order. In the scene tests
 * a wrapped builder adds the fakes while the lobby is built, so the build table has to be set
 * before EnterLobby.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/flow/fade_manager.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/settings_panel.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_fixture.h"
#include "game/meta/lobby_level_widget.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_open_queue.h"
#include "game/meta/lobby_scene.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/out_of_lives_popup.h"
#include "game/meta/shop.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/game_data.h"

namespace {

using game::LobbyOpenQueue;
using Slot = game::LobbyQueueSlot;

// What the fake elements did, in order: the slot and the session-start flag each was run with.
struct Journal {
    // The two lists grow together: entry i of both belongs to the same run.
    std::vector<Slot> processed;
    std::vector<bool> sessionStart;
};

// An element that is due while `due` holds and finishes at once, or keeps its completion for the
// test to call.
class FakeElement : public game::ILobbyOpenQueueElement {
  public:
    FakeElement(Slot slot, Journal& journal) : slot_(slot), journal_(journal) {}
    // The answer can change between Build and the element's turn, which is how the tests let an
    // element expire while it waits.
    bool ShouldBeProcessed(bool /*isSessionStart*/) override { return due; }
    // The journal is written before the completion is called. With `holds` off, onComplete()
    // starts the next element inside this very call, so writing afterwards would record the run
    // backwards.
    void Process(std::function<void()> onComplete, bool isSessionStart) override {
        journal_.processed.push_back(slot_);
        journal_.sessionStart.push_back(isSessionStart);
        if (holds) {
            // Kept beyond the call, and possibly beyond the queue's life; the tests use it for
            // late and repeated completions.
            kept = std::move(onComplete);
        } else {
            onComplete();
        }
    }
    [[nodiscard]] bool IsProcessing() const override { return processing; }

    bool due = false;
    bool holds = false;
    // True from the start, so a held element counts as still running until a test says otherwise.
    bool processing = true;
    std::function<void()> kept;

  private:
    Slot slot_;
    Journal& journal_;
};

// The same as a scene component.
class FakePanel final : public engine::GameBehaviour, public FakeElement {
  public:
    // Being a component, it is owned by its game object and dies with the scene, whereas the plain
    // fakes are shared between the test and the queue.
    FakePanel(Slot slot, Journal& journal) : FakeElement(slot, journal) {}
};

// Count closes the enumeration, so casting 0 to Count - 1 yields each slot once, given that the
// values run from 0 without gaps.
constexpr std::size_t kSlots = static_cast<std::size_t>(Slot::Count);

struct QueueCase {
    const char* name;
    // A set, so the order in which a case writes its slots has no effect; the order of running is
    // stated in `expected` alone.
    std::set<Slot> dueAtBuild;
    bool giftComing;
    // Slots that stop being due between the build and the run.
    std::set<Slot> endBeforeTheirTurn;
    std::vector<Slot> expected;
};

class LobbyOpenQueueTest : public ::testing::TestWithParam<QueueCase> {};

// Fills all slots with fakes, due or not, so a slot that runs without being due shows up in the
// journal as well.
TEST_P(LobbyOpenQueueTest, RunsTheDueElementsInTheirOrder) {
    const QueueCase& c = GetParam();
    Journal journal;
    LobbyOpenQueue queue;
    std::vector<std::shared_ptr<FakeElement>> elements;
    for (std::size_t i = 0; i < kSlots; ++i) {
        auto element = std::make_shared<FakeElement>(static_cast<Slot>(i), journal);
        element->due = c.dueAtBuild.contains(static_cast<Slot>(i));
        elements.push_back(element);
        queue.Add(static_cast<Slot>(i), element);
    }
    queue.SetCollectibleGiftCheck([&] { return c.giftComing; });
    // Due elements are weighed against each other here, while each one is asked again at its turn.
    // Clearing `due` between Build and MoveToNext therefore tests the second question without
    // touching the first.
    queue.Build(false);
    for (const Slot slot : c.endBeforeTheirTurn) {
        elements[static_cast<std::size_t>(slot)]->due = false;
    }
    // One call runs the whole visit, as these fakes complete at once and each completion starts
    // the next element.
    queue.MoveToNext();
    EXPECT_EQ(journal.processed, c.expected);
    EXPECT_TRUE(queue.IsDone());
    queue.MoveToNext();
    EXPECT_EQ(journal.processed, c.expected) << "once per visit";
}

// The tutorial case shows when exclusion is decided: TutorOverlay is due at the build and over
// before its turn, yet LavaEventStart and ChainOffer stay out and just Race runs. In the second
// case ConversionOffer is listed last but expected before LavaEvent, because slots set the order.
// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Visits, LobbyOpenQueueTest,
    ::testing::Values(
        QueueCase{"NothingDue", {}, false, {}, {}},
        QueueCase{"EverythingButTheTutorialInItsOrder",
                  {Slot::CloudSaveConflict, Slot::BattlePassMissingReward, Slot::LeaderboardsReward,
                   Slot::ItemsFlyer, Slot::CollectibleEvent, Slot::LavaEvent, Slot::RaceIntro, Slot::Race,
                   Slot::ConversionOffer},
                  false,
                  {},
                  {Slot::CloudSaveConflict, Slot::BattlePassMissingReward, Slot::LeaderboardsReward,
                   Slot::ItemsFlyer, Slot::CollectibleEvent, Slot::ConversionOffer, Slot::LavaEvent,
                   Slot::RaceIntro, Slot::Race}},
        QueueCase{"ATutorialKeepsTheLavaStartAndTheOffersOutEvenWhenItIsNotDueLater",
                  {Slot::TutorOverlay, Slot::LavaEventStart, Slot::ChainOffer, Slot::Race},
                  false,
                  {Slot::TutorOverlay},
                  {Slot::Race}},
        QueueCase{"AConversionOfferKeepsTheChainOfferOut",
                  {Slot::ConversionOffer, Slot::ChainOffer},
                  false,
                  {},
                  {Slot::ConversionOffer}},
        QueueCase{
            "AChainOfferRunsWhenNoConversionOfferIsDue", {Slot::ChainOffer}, false, {}, {Slot::ChainOffer}},
        QueueCase{"AChallengePanelKeepsTheOffersOutAndRunsAtItsPlace",
                  {Slot::ChallengeEvent, Slot::ConversionOffer, Slot::ChainOffer, Slot::LavaEvent},
                  false,
                  {},
                  {Slot::ChallengeEvent, Slot::LavaEvent}},
        QueueCase{"ALavaStartPopupKeepsTheOffersOut",
                  {Slot::LavaEventStart, Slot::ChainOffer},
                  false,
                  {},
                  {Slot::LavaEventStart}},
        QueueCase{"ACollectibleGiftKeepsTheOffersOut",
                  {Slot::CollectibleEvent, Slot::ConversionOffer},
                  true,
                  {},
                  {Slot::CollectibleEvent}},
        QueueCase{"AnElementNoLongerDueAtItsTurnIsDropped",
                  {Slot::ItemsFlyer, Slot::LavaEvent, Slot::Race},
                  false,
                  {Slot::LavaEvent},
                  {Slot::ItemsFlyer, Slot::Race}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// All three elements hold their completions, so the test decides when each step ends and can end
// it by a wrong, repeated or late call.
TEST(LobbyOpenQueueSteps, AnElementCompletesItsStepOnceWhateverItCalls) {
    Journal journal;
    LobbyOpenQueue queue;
    auto first = std::make_shared<FakeElement>(Slot::ItemsFlyer, journal);
    auto second = std::make_shared<FakeElement>(Slot::LavaEvent, journal);
    auto third = std::make_shared<FakeElement>(Slot::Race, journal);
    for (const auto& e : {first, second, third}) {
        e->due = true;
        e->holds = true;
    }
    queue.Add(Slot::ItemsFlyer, first);
    queue.Add(Slot::LavaEvent, second);
    queue.Add(Slot::Race, third);
    queue.Build(true);
    queue.MoveToNext();
    ASSERT_EQ(journal.processed, (std::vector<Slot>{Slot::ItemsFlyer}));
    queue.MoveToNext();
    EXPECT_EQ(journal.processed.size(), 1u) << "the queue waits for the running element";

    // The second call comes when the lava step is already running. Were it counted, it would end
    // that step and Race would start too early.
    const std::function<void()> firstDone = first->kept;
    firstDone();
    firstDone();
    EXPECT_EQ(journal.processed, (std::vector<Slot>{Slot::ItemsFlyer, Slot::LavaEvent}))
        << "a second call of the same completion is ignored";

    // The lava panel closed by another road: the queue notices it on its next frame.
    second->processing = false;
    // Watch stands for the queue's check in a frame: it sees that the running element no longer
    // processes and moves on without a completion.
    queue.Watch();
    EXPECT_EQ(journal.processed, (std::vector<Slot>{Slot::ItemsFlyer, Slot::LavaEvent, Slot::Race}));
    // The lava element's completion arrives while Race runs. It belongs to a step that has ended,
    // so it must not finish Race.
    second->kept();
    EXPECT_EQ(queue.Running(), Slot::Race) << "a late completion of an ended step changes nothing";
    EXPECT_EQ(journal.sessionStart, (std::vector<bool>{true, true, true}));
    third->kept();
    EXPECT_TRUE(queue.IsDone());
}

// The inner scope destroys the queue, while the test's shared pointer keeps the element and its
// completion alive. Calling that completion must not reach into the destroyed queue or start
// anything.
TEST(LobbyOpenQueueSteps, ACompletionAfterTheQueueIsGoneIsHarmless) {
    Journal journal;
    auto element = std::make_shared<FakeElement>(Slot::Race, journal);
    element->due = true;
    element->holds = true;
    {
        LobbyOpenQueue queue;
        queue.Add(Slot::Race, element);
        queue.Build(false);
        queue.MoveToNext();
    }
    element->kept();
    EXPECT_EQ(journal.processed.size(), 1u);
}

// ------------------------------------------------------------------------------- in the lobby

class LobbySceneTest : public test::LobbyFixture {
  protected:
    // The lobby scene with fake elements of the given slots in it, added by the scene's builder.
    void SetUpLobbyWith(const std::string& gameConfig, const std::vector<Slot>& slots) {
        SetUpScenes(gameConfig);
        std::vector<engine::SceneDefinition> scenes = game::BuildSceneTable();
        // The builder runs later, when the scene is loaded, so it takes its own copy of `slots`;
        // the callers pass temporaries that are gone by then. The real lobby is built first
        // because the fakes need its UI manager and queue. Index 1 is the lobby.
        scenes[1].build = [this, slots](engine::Engine& e) {
            game::BuildLobbyScene(e);
            game::LobbyUiManager* ui = e.FindObjectOfType<game::LobbyUiManager>();
            for (const Slot slot : slots) {
                auto& panel = e.CreateGameObject("Fake").AddComponent<FakePanel>(slot, journal_);
                panel.due = true;
                ui->GetOpenQueue().Add(slot, panel);
            }
        };
        engine().SetBuildTable(std::move(scenes));
    }
    // Lives in the fixture and not in a scene, so it collects the runs of several visits.
    Journal journal_;
    // Handles instead of pointers, since the panels belong to the scene and are destroyed with it.
    std::vector<engine::Handle<FakePanel>> panels_;
};

// The slots are given with Race first, yet ItemsFlyer runs first. The second load builds new fakes
// that write to the same journal, so its two entries follow the first pair and carry a false
// session flag.
TEST_F(LobbySceneTest, EachVisitRunsTheQueueOnceAndOnlyTheFirstIsTheSessionStart) {
    SetUpLobbyWith(R"({"lobbyUnlockedFromLevel": 3})", {Slot::Race, Slot::ItemsFlyer});
    game::GameData::Inst().SetCurrentLevelIndex(5);
    EnterLobby();
    EXPECT_EQ(journal_.processed, (std::vector<Slot>{Slot::ItemsFlyer, Slot::Race}));
    runner().Advance(1);
    EXPECT_EQ(journal_.processed.size(), 2u) << "once per visit";
    EnterLobby();
    EXPECT_EQ(journal_.processed,
              (std::vector<Slot>{Slot::ItemsFlyer, Slot::Race, Slot::ItemsFlyer, Slot::Race}));
    EXPECT_EQ(journal_.sessionStart, (std::vector<bool>{true, true, false, false}));
}

TEST_F(LobbySceneTest, AnElementDestroyedWhileItRunsLetsTheQueueGoOn) {
    // Prepares the scenes without fakes; the table is then replaced by one whose builder keeps
    // handles and lets a single panel hold.
    SetUpLobbyWith("{}", {});
    std::vector<engine::SceneDefinition> scenes = game::BuildSceneTable();
    scenes[1].build = [this](engine::Engine& e) {
        game::BuildLobbyScene(e);
        game::LobbyUiManager* ui = e.FindObjectOfType<game::LobbyUiManager>();
        for (const Slot slot : {Slot::LavaEvent, Slot::Race}) {
            auto& panel = e.CreateGameObject("Fake").AddComponent<FakePanel>(slot, journal_);
            panel.due = true;
            // The lava panel holds its completion, so it is still the running element when it is
            // destroyed. Race completes at once.
            panel.holds = slot == Slot::LavaEvent;
            ui->GetOpenQueue().Add(slot, panel);
            panels_.emplace_back(&panel);
        }
    };
    engine().SetBuildTable(std::move(scenes));
    EnterLobby();
    ASSERT_EQ(journal_.processed, (std::vector<Slot>{Slot::LavaEvent}));
    // The destroyed panel will never call its completion. The queue has to notice the loss by
    // itself within the two frames that follow, or Race would never get its turn.
    engine::Destroy(panels_.front()->gameObject());
    runner().Step();
    runner().Step();
    EXPECT_EQ(journal_.processed, (std::vector<Slot>{Slot::LavaEvent, Slot::Race}));
}

// A feature's widget and panel as the features add them.
class FakeWidget final : public engine::GameBehaviour {
  public:
    // To be set before Init, which writes through it.
    std::vector<std::string>* journal = nullptr;
    // Writes the name of the game object, so one list shows the order across widgets and panel.
    void Init() { journal->push_back(name()); }
};

TEST_F(LobbySceneTest, FeaturesHookTheirPanelsAndWidgetsIntoTheirPlaces) {
    SetUpLobbyWith("{}", {});
    std::vector<std::string> inits;
    std::vector<engine::SceneDefinition> scenes = game::BuildSceneTable();
    scenes[1].build = [&inits](engine::Engine& e) {
        game::BuildLobbyScene(e);
        game::LobbyUiManager& ui = *e.FindObjectOfType<game::LobbyUiManager>();
        game::LobbyMainPanel& main = *ui.GetMainPanel();
        // Added out of their order: they start and stack in slot order.
        for (const auto& [name, slot, height] :
             {std::tuple{"Race", game::LobbyWidgetSlot::RaceEvent, 150.0f},
              std::tuple{"Lava", game::LobbyWidgetSlot::LavaEvent, 200.0f},
              std::tuple{"Pass", game::LobbyWidgetSlot::BattlePass, 180.0f}}) {
            // The heights differ on purpose, so that each position below can be the result of just
            // one stacking order.
            engine::ui::RectTransform& rect = engine::ui::MakeRect(main.transform(), name, {200, height});
            auto& widget = rect.gameObject().AddComponent<FakeWidget>();
            widget.journal = &inits;
            // The lambda refers to the component itself, not to the loop's local name for it, so
            // it stays valid when the lobby calls it after the loop, for as long as the scene
            // lives.
            main.AddWidget(slot, game::LobbyWidgetArea::Left, rect, [&widget] { widget.Init(); });
        }
        auto& panel = e.CreateGameObject("ChainPanel").AddComponent<FakeWidget>();
        panel.journal = &inits;
        // Registering makes the panel available to Find; AddInit separately gives it a place in
        // the start order, which comes after the widgets.
        ui.Register(panel);
        ui.AddInit(game::LobbyInitSlot::ChainOfferPanel, [&panel] { panel.Init(); });
    };
    engine().SetBuildTable(std::move(scenes));
    EnterLobby();
    EXPECT_EQ(inits, (std::vector<std::string>{"Lava", "Pass", "Race", "ChainPanel"}));
    ASSERT_NE(LobbyUi().Find<FakeWidget>(), nullptr);
    // Four FakeWidgets exist in the scene, but the three in the main panel were never registered,
    // so Find returns the chain panel. For LobbyManager, also unregistered, it gives null.
    EXPECT_EQ(LobbyUi().Find<FakeWidget>()->name(), "ChainPanel");
    EXPECT_EQ(LobbyUi().Find<game::LobbyManager>(), nullptr);

    game::LobbyMainPanel& main = LobbyPanel();
    const auto y = [&](game::LobbyWidgetSlot slot) { return main.GetWidget(slot)->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(game::LobbyWidgetSlot::LavaEvent), 0);
    // Each widget starts below the heights before it plus a gap of 28: 200 + 28 = 228 for the
    // pass, then 228 + 180 + 28 = 436 for the race.
    EXPECT_FLOAT_EQ(y(game::LobbyWidgetSlot::BattlePass), -228);
    EXPECT_FLOAT_EQ(y(game::LobbyWidgetSlot::RaceEvent), -436);
    main.GetWidget(game::LobbyWidgetSlot::BattlePass)->gameObject().SetActive(false);
    // The stack is laid out again in the next frame. Without the pass, the race moves up to just
    // below the lava widget, at 228.
    runner().Step();
    EXPECT_FLOAT_EQ(y(game::LobbyWidgetSlot::RaceEvent), -228) << "a hidden widget leaves no gap";
}

TEST_F(LobbySceneTest, SettingsAndTheCoinsPlusOpenTheirPopups) {
    SetUpLobbyWith("{}", {});
    EnterLobby();
    runner().Advance(0.6);
    Click(*LobbyPanel().settingsButton.Get());
    EXPECT_TRUE(LobbyUi().GetSettingsPanel()->IsShown());
    LobbyUi().GetSettingsPanel()->Hide();
    runner().Advance(0.4);
    Click(*LobbyUi().btnAddCoins.Get());
    EXPECT_TRUE(LobbyUi().GetShop()->IsShown());
    EXPECT_EQ(LobbyUi().GetShop()->LastContext(), "lobby_shop_hud");
}

// A damaged store must not reach the screen as it is: the lobby shows what the game reads.
TEST_F(LobbySceneTest, AHostileStoreShowsNoNegativeCoinsAndALevelTheGameCanReach) {
    SetUpLobbyWith("{}", {});
    // Both values go straight into the preferences, past the game's setters, and before the scene
    // is built from them. The second lies 47 below the largest int.
    engine().prefs().SetInt("SoftCurrency", std::numeric_limits<int>::min());
    engine().prefs().SetInt("LevelIndex", 2'147'483'600);
    EnterLobby();
    runner().Advance(0.6);
    EXPECT_EQ(LobbyUi().GetCoinsCounter()->labelAmount->text(), "<b>0</b>");
    const game::LobbyLevelWidget* level = engine().FindObjectOfType<game::LobbyLevelWidget>();
    ASSERT_NE(level, nullptr);
    // The label stops at level 1000000 instead of following the stored index.
    EXPECT_EQ(level->levelText->text(), "<b>LEVEL 1000000</b>");
}

struct PlayCase {
    const char* name;
    const char* config;
    int lives;
    int infiniteSeconds;
    // Decides three checks at once: whether the popup shows, whether the fade switches scenes, and
    // which scene is active at the end.
    bool toTheLevel;
};

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base beside the one from the lobby fixture.
class LobbyPlayTest : public LobbySceneTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(LobbyPlayTest, PlayChecksTheLivesFirst) {
    const PlayCase& c = GetParam();
    SetUpLobbyWith(c.config, {});
    game::GameData& data = game::GameData::Inst();
    // Index 20 lies between the two unlock levels of the cases, 10 and 30, so the config alone
    // decides whether lives count.
    data.SetCurrentLevelIndex(20);
    SetLives(c.lives);
    if (c.infiniteSeconds > 0) {
        data.GetLivesData().AddInfiniteLivesTime(c.infiniteSeconds);
        // Starting the unlimited period fills the stock, so the case's count is set again. Without
        // this, the infinite case would pass simply because there are lives.
        data.GetLivesData().Set(c.lives);
    }
    EnterLobby();
    runner().Advance(0.6);
    Click(*LobbyPanel().playButton.Get());
    game::OutOfLivesPopup* popup = LobbyUi().GetOutOfLivesPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IsShown(), !c.toTheLevel);
    // The switch begins with the click itself; the 1.5 s that follow give it time to reach the
    // next scene.
    EXPECT_EQ(LobbyUi().GetFadeManager()->IsSwitching(), c.toTheLevel);
    runner().Advance(1.5);
    EXPECT_EQ(engine().activeScene().buildIndex, c.toTheLevel ? 2 : 1);
}

// With 0 lives and an unlock at 10, Play brings up the popup and stays in scene 1. The same 0
// lives lead to scene 2 when an unlimited period runs or when lives unlock at 30, above the
// current index.
INSTANTIATE_TEST_SUITE_P(
    Lives, LobbyPlayTest,
    ::testing::Values(
        PlayCase{"WithLives", R"({"enableLivesFromLevelIndex": 10})", 2, 0, true},
        PlayCase{"WithoutLives", R"({"enableLivesFromLevelIndex": 10})", 0, 0, false},
        PlayCase{"WithoutLivesInAnInfinitePeriod", R"({"enableLivesFromLevelIndex": 10})", 0, 600, true},
        PlayCase{"WithoutLivesBeforeLivesUnlock", R"({"enableLivesFromLevelIndex": 30})", 0, 0, true}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
