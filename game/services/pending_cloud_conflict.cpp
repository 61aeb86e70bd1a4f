/*
 * Keeps one cloud conflict in a function-local static, with a negative level marking it as empty.
 */
#include "game/services/pending_cloud_conflict.h"

#include <utility>

namespace game {

namespace {
PendingCloudConflict::Conflict& Slot() {
    static PendingCloudConflict::Conflict conflict;
    return conflict;
}
}  // namespace

void PendingCloudConflict::ShowWhenAvailable(int cloudLevel, int cloudCoins, engine::DateTime cloudDate) {
    Slot() = {cloudLevel, cloudCoins, cloudDate};
}

bool PendingCloudConflict::IsQueued() {
    // The default level is -1, so no separate flag is needed.
    return Slot().cloudLevel >= 0;
}

const PendingCloudConflict::Conflict& PendingCloudConflict::Current() {
    return Slot();
}

PendingCloudConflict::Conflict PendingCloudConflict::Take() {
    // Leaves a default conflict behind; taking from an empty queue gives level -1.
    return std::exchange(Slot(), Conflict{});
}

void PendingCloudConflict::ResetForTests() {
    Slot() = Conflict{};
}

}  // namespace game
