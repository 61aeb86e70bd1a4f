#pragma once

#include <cstdint>

namespace game {

enum class CloudSaveStatus : std::int32_t {
    NotInitialized = 0,
    SigningIn = 1,
    Syncing = 2,
    WaitingForConflictResolution = 3,
    Synced = 4,
    FailedToConnect = 5,
    WriteLockFailed = 6,
};

const char* CloudSaveStatusName(CloudSaveStatus status);
// The sign-in panel's line for the status.
const char* CloudSaveStatusText(CloudSaveStatus status);

}  // namespace game
