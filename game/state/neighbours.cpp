#include "game/state/neighbours.h"

#include <utility>

namespace game {

namespace {

// What stands in while the lava event's own rules are not installed: the event is off.
class LavaEventOff final : public ILavaEventRules {
  public:
    LavaEventState GetState() override { return LavaEventState::Disabled; }
    std::optional<LavaEventRewardChain> GetCurrentChain(int& levelsCount) override {
        levelsCount = 0;
        return std::nullopt;
    }
};

struct Slots {
    engine::Handle<ILevelSession> levelSession;
    engine::Handle<ICloudSave> cloudSave;
    std::shared_ptr<ILavaEventRules> lava = std::make_shared<LavaEventOff>();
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
    TheSlots().lava = rules ? std::move(rules) : std::make_shared<LavaEventOff>();
}

int Neighbours::FirstSeededDraw(int seed, int maxExclusive) {
    const auto& draw = TheSlots().seededDraw;
    return draw ? draw(seed, maxExclusive) : 0;
}

void Neighbours::SetFirstSeededDraw(SeededDraw draw) {
    TheSlots().seededDraw = std::move(draw);
}

void Neighbours::ResetForTests() {
    TheSlots() = Slots{};
}

}  // namespace game
