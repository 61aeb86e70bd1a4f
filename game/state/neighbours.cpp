/*
 * Keeps one process-wide set of slots through which game state reaches the level scene, the cloud
 * save and the lava rules. The set is built on first access, setters replace a slot, and getters
 * look it up again on each call. The lava slot falls back to its own rules whenever null is set,
 * which is why its getter can return a reference.
 */
#include "game/state/neighbours.h"

#include <utility>

#include "game/levels/seeded_random.h"
#include "game/state/lava_event_util.h"

namespace game {

namespace {

struct Slots {
    engine::Handle<ILevelSession> levelSession;
    engine::Handle<ICloudSave> cloudSave;
    std::shared_ptr<ILavaEventRules> lava = MakeLavaEventRules();
    Neighbours::SeededDraw seededDraw;
};

// Main thread only, as everything that reads these slots.
Slots& TheSlots() {
    static Slots slots;
    return slots;
}

}  // namespace

ILevelSession* Neighbours::LevelSession() {
    return TheSlots().levelSession.Get();
}

void Neighbours::SetLevelSession(engine::Handle<ILevelSession> session) {
    TheSlots().levelSession = std::move(session);
}

ICloudSave* Neighbours::CloudSave() {
    return TheSlots().cloudSave.Get();
}

void Neighbours::SetCloudSave(engine::Handle<ICloudSave> cloudSave) {
    TheSlots().cloudSave = std::move(cloudSave);
}

ILavaEventRules& Neighbours::LavaEvent() {
    return *TheSlots().lava;
}

void Neighbours::SetLavaEvent(std::shared_ptr<ILavaEventRules> rules) {
    TheSlots().lava = rules ? std::move(rules) : MakeLavaEventRules();
}

int Neighbours::FirstSeededDraw(int seed, int maxExclusive) {
    const auto& draw = TheSlots().seededDraw;
    // An empty function tests false, so the board's generator draws until a replacement is set.
    // Each call builds its own generator, so no earlier draw shifts the result.
    return draw ? draw(seed, maxExclusive) : SeededRandom(seed).Next(maxExclusive);
}

void Neighbours::SetFirstSeededDraw(SeededDraw draw) {
    TheSlots().seededDraw = std::move(draw);
}

void Neighbours::ResetForTests() {
    TheSlots() = Slots{};
}

}  // namespace game
