/*
 * Checks who receives a pointer gesture: interface objects first, then the receivers registered
 * for the scene. The fixture has one button in the middle of a canvas and two scene receivers that
 * write to a shared journal, so a test can compare both the events and their order. Take empties
 * the journal between steps. Further tests cover blockers, canvas groups, drags, selection, local
 * positions and a scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

using engine::PointerPhase;
using engine::Vector2;
using Journal = std::vector<std::string>;

// The button spans x 170 to 370 and y 430 to 530, so kEmpty misses it and reaches the scene unless
// something else covers that point.
constexpr Vector2 kOnButton{270, 480};
constexpr Vector2 kEmpty{60, 60};

// A board-like scene: two scene receivers, and a canvas with one button in the middle.
class EventSystemTest : public test::UiTest {
  protected:
    EventSystemTest() {
        canvas = &MakeCanvas();
        button = &engine::ui::MakeButton(*canvas->rectTransform(), "Go", {200, 100}, [this] { ++clicks; });
        // Registration order is delivery order, so "first" comes before "second" in the expected
        // journals.
        first = &AddReceiver("first");
        second = &AddReceiver("second");
    }
    // Receivers hold on to the fixture's journal and prefix each entry with their tag, as in
    // "first:down".
    test::PointerJournal& AddReceiver(const std::string& tag) {
        auto& r = engine().CreateGameObject(tag).AddComponent<test::PointerJournal>(journal, tag);
        events().AddScenePointerReceiver(r);
        return r;
    }
    // Hands over the entries so far and leaves the journal empty, so each check sees just what
    // happened since the last one.
    Journal Take() { return std::exchange(journal, {}); }

    // These point to objects that belong to the engine's scene; after a scene load they must not
    // be used.
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Button* button = nullptr;
    test::PointerJournal* first = nullptr;
    test::PointerJournal* second = nullptr;
    Journal journal;
    int clicks = 0;
};

TEST_F(EventSystemTest, InterfaceTakesThePointerBeforeTheScene) {
    Click(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(events().IsPointerOverGameObject());

    Click(kEmpty);
    EXPECT_EQ(clicks, 1);
    // Each event goes to both receivers before the next event starts, and the click follows the
    // up.
    EXPECT_EQ(Take(),
              (Journal{"first:down", "second:down", "first:up", "second:up", "first:click", "second:click"}));
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, FullScreenBlockerStopsEverythingUnderIt) {
    // Added after the button, so it is the later sibling and lies on top of it.
    auto& blocker = engine::ui::MakeBlocker(*canvas->rectTransform());
    Click(kOnButton);
    Click(kEmpty);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(events().objectUnderPointer(), &blocker.gameObject());

    blocker.raycastTarget = false;  // a faded-out panel lets input through again
    Click(kOnButton);
    Click(kEmpty);
    EXPECT_EQ(clicks, 1);
    // Two receivers with down, up and click each make 6 entries, all from the second click; the
    // one on the button added none.
    EXPECT_EQ(Take().size(), 6u);
}

TEST_F(EventSystemTest, BlockerOnALowerCanvasDoesNotCoverAHigherOne) {
    // The order of -1 puts this canvas under the button's, though it is created later.
    auto& back = MakeCanvas(-1, "back");
    engine::ui::MakeBlocker(*back.rectTransform());
    Click(kOnButton);
    EXPECT_EQ(clicks, 1);
    Click(kEmpty);
    EXPECT_TRUE(Take().empty()) << "the scene is still under the blocker";
}

TEST_F(EventSystemTest, CanvasGroupsGateInteractionAndRaycasts) {
    auto& group = button->gameObject().AddComponent<engine::ui::CanvasGroup>();
    // The two flags differ: a group that is not interactable stops the click but still takes the
    // pointer, while one that does not block raycasts lets the pointer through to the scene.
    group.interactable = false;
    Click(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Take().empty()) << "a non-interactable button still blocks";

    group.interactable = true;
    group.blocksRaycasts = false;
    Click(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take().size(), 6u) << "raycasts pass through to the scene";

    group.blocksRaycasts = true;
    Click(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SceneGestureDragsPastTheThresholdAndKeepsItsReceivers) {
    Down(kEmpty);
    // A move of {4, 4} is about 5.7 pixels, too short to start a drag, so nothing is sent for it.
    MoveTo(kEmpty + Vector2{4, 4});
    EXPECT_EQ(Take(), (Journal{"first:down", "second:down"})) << "under the drag threshold";
    MoveTo(kOnButton);  // over the interface now: the gesture stays with the scene
    // One move both starts the drag and delivers its first step: every receiver gets begin before
    // any gets drag.
    EXPECT_EQ(Take(), (Journal{"first:begin", "second:begin", "first:drag", "second:drag"}));
    EXPECT_EQ(first->lastDrag, kOnButton);
    Up(kOnButton);
    // Up comes before end, and having dragged, the gesture gives the scene no click either.
    EXPECT_EQ(Take(), (Journal{"first:up", "second:up", "first:end", "second:end"}))
        << "no click over a button";
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DisabledOrRemovedReceiversGetNothing) {
    first->SetEnabled(false);
    Click(kEmpty);
    // The disabled receiver stays registered but is skipped, so it works again once enabled.
    EXPECT_EQ(Take(), (Journal{"second:down", "second:up", "second:click"}));
    first->SetEnabled(true);
    events().RemoveScenePointerReceiver(*second);
    events().AddScenePointerReceiver(*first);  // already there: keeps its place
    EXPECT_EQ(events().scenePointerReceiverCount(), 1u);
    Click(kEmpty);
    EXPECT_EQ(Take(), (Journal{"first:down", "first:up", "first:click"}));

    // The self-registering base class adds itself while enabled.
    struct Board : engine::ui::ScenePointerReceiver, engine::ui::IPointerDownHandler {
        int downs = 0;
        void OnPointerDown(engine::ui::PointerEventData&) override { ++downs; }
    };
    auto& board = engine().CreateGameObject("board").AddComponent<Board>();
    Click(kEmpty);
    EXPECT_EQ(board.downs, 1);
    // Deactivating the object takes the board off the list, which leaves just the first receiver.
    board.gameObject().SetActive(false);
    Click(kEmpty);
    EXPECT_EQ(board.downs, 1);
    EXPECT_EQ(events().scenePointerReceiverCount(), 1u);
}

TEST_F(EventSystemTest, DragHandlerAboveTakesTheGestureFromThePress) {
    Journal parentJournal;
    // The journal component sits on the canvas object, an ancestor of the button, and writes to a
    // separate journal so that scene entries cannot mix in.
    canvas->rectTransform()->gameObject().AddComponent<test::PointerJournal>(parentJournal, "list");
    Down(kOnButton);
    EXPECT_TRUE(button->IsPressed());
    // The pointer is still on the button at y = 520, so it is the drag, not leaving the button,
    // that ends the press.
    MoveTo(kOnButton + Vector2{0, 40});
    EXPECT_FALSE(button->IsPressed()) << "the press got its up when the drag began";
    EXPECT_EQ(parentJournal, (Journal{"list:begin", "list:drag"}));
    Up(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(parentJournal.back(), "list:end");
}

TEST_F(EventSystemTest, PressSelectsAndPressElsewhereDeselects) {
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "no pointer yet";
    Click(kOnButton);
    EXPECT_EQ(events().currentSelectedGameObject(), &button->gameObject());
    // A press that lands on no interface object clears the selection.
    Click(kEmpty);
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ClickReceiverReportsScreenAndLocalPositions) {
    auto& target =
        engine::ui::MakeImage(*MakeCanvas(3, "top").rectTransform(), engine::Color::Clear(), {100, 100});
    // With its lower left corner at the screen origin, the target's local and screen positions are
    // the same.
    engine::ui::Place(target, {0, 0}, {0, 0});
    auto& receiver = target.gameObject().AddComponent<engine::ui::PointerClickReceiver>();
    std::vector<engine::ui::PointerClick> seen;
    receiver.onClick.Add([&](const engine::ui::PointerClick& c) { seen.push_back(c); });
    Click({30, 40});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].screenPosition, (Vector2{30, 40}));
    EXPECT_EQ(seen[0].localPosition, (Vector2{30, 40})) << "pivot at the lower left";

    // As a scene receiver on a plain object it reports the point in the object's space.
    auto& sceneObject = engine().CreateGameObject("scene-target");
    sceneObject.transform().SetPosition({300, 200, 0});
    auto& sceneReceiver = sceneObject.AddComponent<engine::ui::PointerClickReceiver>();
    events().AddScenePointerReceiver(sceneReceiver);
    std::vector<Vector2> local;
    sceneReceiver.onClick.Add([&](const engine::ui::PointerClick& c) { local.push_back(c.localPosition); });
    // This point misses both the button and the target, so it reaches the scene. Subtracting the
    // object's position gives {310 - 300, 230 - 200} = {10, 30}.
    Click({310, 230});
    EXPECT_EQ(local, (std::vector<Vector2>{{10, 30}}));
}

TEST_F(EventSystemTest, EventSystemIsSharedAndSurvivesSceneLoads) {
    // Both scenes are empty, so anything that still reacts after loading index 1 would have to
    // come from the old scene.
    engine().SetBuildTable({{"A", {}}, {"B", {}}});
    engine::ui::EventSystem* before = &events();
    engine().LoadScene(1);
    runner().Step();
    EXPECT_EQ(&events(), before);
    EXPECT_EQ(engine::ui::EventSystem::current(), before);
    Click(kEmpty);
    EXPECT_TRUE(Take().empty()) << "the scene's receivers went with it";
    Click(kOnButton);
    EXPECT_EQ(clicks, 0) << "and so did its canvas";

    int newClicks = 0;
    // A button made after the load must work with the same event system, which shows that it still
    // routes input.
    engine::ui::MakeButton(*MakeCanvas().rectTransform(), "Again", {200, 100}, [&] { ++newClicks; });
    Click(kOnButton);
    EXPECT_EQ(newClicks, 1);
}

}  // namespace
