/*
 * Turns a cloud save status into its plain name or into the line the player reads. Both switches
 * list every status and have no default, so a compiler that checks enum switches can point out a
 * new one.
 */
#include "game/services/cloud_save_status.h"

namespace game {

const char* CloudSaveStatusName(CloudSaveStatus status) {
    switch (status) {
        case CloudSaveStatus::NotInitialized:
            return "NotInitialized";
        case CloudSaveStatus::SigningIn:
            return "SigningIn";
        case CloudSaveStatus::Syncing:
            return "Syncing";
        case CloudSaveStatus::WaitingForConflictResolution:
            return "WaitingForConflictResolution";
        case CloudSaveStatus::Synced:
            return "Synced";
        case CloudSaveStatus::FailedToConnect:
            return "FailedToConnect";
        case CloudSaveStatus::WriteLockFailed:
            return "WriteLockFailed";
    }
    // Reached only by a number outside the enum, such as 7 cast to it.
    return "NotInitialized";
}

const char* CloudSaveStatusText(CloudSaveStatus status) {
    switch (status) {
        case CloudSaveStatus::NotInitialized:
            return "Sign in";
        case CloudSaveStatus::SigningIn:
            return "Signing in...";
        // An open conflict still reads as syncing to the player; only CloudSaveStatusName tells
        // the two apart.
        case CloudSaveStatus::Syncing:
        case CloudSaveStatus::WaitingForConflictResolution:
            return "Syncing...";
        case CloudSaveStatus::Synced:
            return "Synced";
        case CloudSaveStatus::FailedToConnect:
            return "Failed";
        case CloudSaveStatus::WriteLockFailed:
            return "Multiple device error";
    }
    return "Sign in";
}

}  // namespace game
