/*
 * Turns the six collision and trigger callbacks into one ordered list that a test can read back
 * after running the engine. Each callback hands a fixed kind string to one of two Note overloads,
 * which append a record stamped with the physics world's current step count. Story, Count and
 * First only read that list and match kinds by their exact text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics2d.h"

namespace test {

// Writes down every touch its object hears of, with the fixed step it came in.
class ContactRecorder : public engine::Behaviour, public engine::ContactReceiver2D {
  public:
    struct Heard {
        std::string kind;
        // Not owned: the pointer dangles once that collider is destroyed, so afterwards it is no
        // good for reading through.
        engine::Collider2D* other;
        engine::Vector2 relativeVelocity;
        int contactCount;
        engine::Vector2 normal;
        std::int64_t step;
    };

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("collision enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Note("collision stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("collision exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("trigger enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("trigger stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("trigger exit", other); }

    // The kinds heard, with a run of stays folded into one.
    [[nodiscard]] std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const Heard& h : heard) {
            // Only a repeated stay is dropped: enter, stay, stay, exit gives three entries, while
            // two enters in a row both remain. Stays from different colliders also fold together,
            // since other is not compared.
            if (story.empty() || story.back() != h.kind || h.kind.find("stay") == std::string::npos) {
                story.push_back(h.kind);
            }
        }
        return story;
    }
    [[nodiscard]] int Count(const std::string& kind) const {
        int n = 0;
        for (const Heard& h : heard) {
            n += h.kind == kind ? 1 : 0;
        }
        return n;
    }
    // The result points into heard, so a later callback that grows the vector can invalidate it.
    [[nodiscard]] const Heard* First(const std::string& kind) const {
        for (const Heard& h : heard) {
            if (h.kind == kind) {
                return &h;
            }
        }
        return nullptr;
    }

    std::vector<Heard> heard;

  private:
    [[nodiscard]] std::int64_t Step() { return engine::PhysicsWorld2D::Of(engine()).stepCount(); }
    void Note(const char* kind, const engine::Collision2D& c) {
        // The first contact is read only when there is one; otherwise the normal is a default
        // Vector2.
        heard.push_back({kind, c.other, c.relativeVelocity, c.contactCount,
                         c.contactCount > 0 ? c.contacts[0].normal : engine::Vector2{}, Step()});
    }
    void Note(const char* kind, engine::Collider2D& other) {
        heard.push_back({kind, &other, {}, 0, {}, Step()});
    }
};

}  // namespace test
