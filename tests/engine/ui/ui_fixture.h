/*
 * Gives interface tests a canvas, a simulated pointer and a view of what is drawn. Pointer helpers
 * put events in the engine's input queue and then run a frame, so their effects can be checked as
 * soon as they return. The journal component is the observer side: attached to objects, it writes
 * the events they receive into a list the test owns.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace test {

// A headless engine with a 540x960 screen and helpers that drive the pointer a frame at a time.
class UiTest : public EngineTest {
  protected:
    using Vector2 = engine::Vector2;

    // A root canvas at scale 1: canvas units are screen pixels.
    engine::ui::Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        // The reference size equals the 540x960 screen, which is what keeps the scale at 1.
        return engine::ui::MakeCanvas(engine(), name, sortingOrder, {540, 960}, 0);
    }

    // Only queues the event; nothing reacts until a frame runs. Tests can call it several times to
    // put more than one event into the same frame.
    void Queue(engine::PointerPhase phase, Vector2 at) { engine().input().QueuePointer({phase, at}); }
    void Down(Vector2 at) {
        Queue(engine::PointerPhase::Down, at);
        runner().Step();
    }
    void MoveTo(Vector2 at) {
        Queue(engine::PointerPhase::Move, at);
        runner().Step();
    }
    void Up(Vector2 at) {
        Queue(engine::PointerPhase::Up, at);
        runner().Step();
    }
    // Press and release share a single frame, unlike Down followed by Up, which takes two.
    void Click(Vector2 at) {
        Queue(engine::PointerPhase::Down, at);
        Queue(engine::PointerPhase::Up, at);
        runner().Step();
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::For(engine()); }

    // Collects into a local list and returns the commands by value, so the result stays valid
    // after later frames.
    std::vector<engine::DrawCommand> Draws() {
        engine::DrawList list;
        engine().renderWorld().Collect(list);
        return list.commands();
    }
};

// Records the pointer events a scene or interface object gets, tagged with its name.
class PointerJournal : public engine::GameBehaviour,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
  public:
    // The journal is held by reference and must outlive this component. Several components may
    // share one vector, which then shows the order of events across objects.
    PointerJournal(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

    void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::ui::PointerEventData& e) override {
        Note("drag");
        lastDrag = e.position;
    }
    void OnEndDrag(engine::ui::PointerEventData&) override { Note("end"); }

    // Position of the latest drag event; the other handlers leave it alone.
    engine::Vector2 lastDrag;

  private:
    // An object tagged "row" that is pressed adds "row:down".
    void Note(const char* what) { journal_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace test
