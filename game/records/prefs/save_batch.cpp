/*
 * Counts the open batches in one shared state: a save requested while the count is above zero is
 * only noted, and the destructor that brings the count back to zero carries it out.
 */
#include "game/records/prefs/save_batch.h"

#include "engine/player_prefs.h"

namespace game::prefs {

namespace {

struct BatchState {
    int depth = 0;
    bool savePending = false;
};

BatchState& State() {
    static BatchState state;
    return state;
}

}  // namespace

SaveBatch::SaveBatch() {
    ++State().depth;
}

SaveBatch::~SaveBatch() {
    BatchState& state = State();
    // Several requests collapse into one save; a batch without requests saves nothing.
    if (--state.depth == 0 && state.savePending) {
        state.savePending = false;
        engine::PlayerPrefs::Save();
    }
}

bool SaveBatch::Active() {
    return State().depth > 0;
}

void SaveStore() {
    BatchState& state = State();
    if (state.depth > 0) {
        state.savePending = true;
        return;
    }
    engine::PlayerPrefs::Save();
}

}  // namespace game::prefs
