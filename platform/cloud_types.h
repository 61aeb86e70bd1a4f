#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/date_time.h"

namespace platform {

// Why a call of the cloud service failed, as its SDK reports it.
enum class CloudErrorKind {
    NotInitialized,
    NotSignedIn,
    InvalidToken,
    WriteLockConflict,
    EntryNotFound,
    NotFound,
    ScoreSubmissionRequired,
    InvalidArgument,
    Transport,  // no answer came: network down, refused, timed out
    Service,    // the service answered with an error of its own
};
const char* CloudErrorKindName(CloudErrorKind kind);

struct CloudError {
    CloudErrorKind kind = CloudErrorKind::Service;
    std::string message;
    // "Kind: message", what callers log.
    [[nodiscard]] std::string Text() const;
};

// Thrown inside the stand-in and turned into an answer; never reaches the game.
struct CloudFailure {
    CloudError error;
};

struct Nothing {};

// One answer: a value, or an error.
template <class T>
struct CloudAnswer {
    std::optional<CloudError> error;
    T value{};

    [[nodiscard]] bool ok() const { return !error.has_value(); }
    static CloudAnswer Failed(CloudError e) { return CloudAnswer{std::move(e), T{}}; }
};

// An item of the per-player key-value store as it is read back.
struct CloudItem {
    std::string value;
    std::string writeLock;
};
using CloudItems = std::map<std::string, CloudItem>;

// How a write of one item treats the lock the store holds for it.
enum class WriteLockCheck {
    None,    // written whatever is stored
    Match,   // written only while the stored lock is `writeLock`
    Absent,  // written only while the item does not exist yet (it is created with a lock)
};

struct CloudWrite {
    std::string value;
    WriteLockCheck check = WriteLockCheck::None;
    std::string writeLock;  // for Match

    static CloudWrite Unlocked(std::string value) { return {std::move(value), WriteLockCheck::None, {}}; }
    static CloudWrite Locked(std::string value, std::string lock) {
        return {std::move(value), WriteLockCheck::Match, std::move(lock)};
    }
    static CloudWrite Creating(std::string value) { return {std::move(value), WriteLockCheck::Absent, {}}; }
};
using CloudWrites = std::map<std::string, CloudWrite>;
// The new lock of every written item.
using CloudLocks = std::map<std::string, std::string>;

// A leaderboard entry; rank 0 is the first place. The display name carries the service's "#" and
// four digits after the name the player set.
struct CloudEntry {
    std::string playerId;
    std::string displayName;
    std::int64_t rank = 0;
    double score = 0;
};

// A finished period of a board that resets.
struct CloudVersion {
    std::string id;
    engine::DateTime start;
    engine::DateTime end;
};

}  // namespace platform
