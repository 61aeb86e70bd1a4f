/*
 * Loads one leaderboard, its versions and the prizes still owed to the player, as a chain of
 * callbacks on the cloud service. With a reward config, Refresh first gets the versions and closes
 * the gifts of those where the player missed the top three; then come the scores and the player's
 * own entry. The first error ends the chain as FailedToRefresh; success sets Ready and starts the
 * search for a pending reward. Gift flags live in PlayerPrefs per leaderboard and version. Ranks
 * count from zero, and callbacks that use the object are wrapped in guard_.
 */
#include "game/online/leaderboard_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "game/levels/seeded_random.h"
#include "game/online/cloud_calls.h"
#include "game/online/online_names.h"

namespace game {

namespace {

using MaybeError = std::optional<platform::CloudError>;

// Caps the stored list and with it the number of requests a refresh can make, since each version
// with an open gift costs one.
constexpr std::size_t kMaxVersions = 50;

// Having no score is an ordinary state, not a failure. Without this test a player who never
// submitted one would end every refresh in FailedToRefresh.
bool IsNoEntry(const platform::CloudError& error) {
    return error.kind == platform::CloudErrorKind::EntryNotFound ||
           error.kind == platform::CloudErrorKind::NotFound ||
           error.kind == platform::CloudErrorKind::ScoreSubmissionRequired;
}

// Version ids become parts of stored keys: only short plain ones are taken.
bool IsVersionId(const std::string& id) {
    // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
    // above 127 can be as plain char.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
}

// The service's answer for the player's entry; the no-entry reasons give the no-entry entry.
platform::CloudService::Done<platform::CloudEntry> EntryAnswer(
    std::function<void(platform::CloudAnswer<LeaderboardEntry>)> done) {
    return CloudCalls::Limited<platform::CloudEntry>(
        [done = std::move(done)](platform::CloudAnswer<platform::CloudEntry> answer) {
            if (answer.ok()) {
                done({std::nullopt, LeaderboardData::FromService(answer.value)});
            } else if (IsNoEntry(*answer.error)) {
                done({std::nullopt, LeaderboardData::NoEntry()});
            } else {
                done(platform::CloudAnswer<LeaderboardEntry>::Failed(*answer.error));
            }
        });
}

}  // namespace

LeaderboardData::LeaderboardData(std::string leaderboardId, Variants rewardConfig)
    : leaderboardId_(std::move(leaderboardId)), rewardConfig_(std::move(rewardConfig)) {}

void LeaderboardData::SetState(LeaderboardState state) {
    // Stored before the event, so a listener that reads the state sees the new one. The event is
    // raised even when the state repeats.
    state_ = state;
    StateChanged.Invoke(state);
}

// Stands for the signed-in player without a score. The claim steps treat it as outside the top
// three, provided NoEntryRank is above 2.
LeaderboardEntry LeaderboardData::NoEntry() {
    return {CloudCalls::Service()->PlayerId(), {}, NoEntryRank, 0};
}

LeaderboardEntry LeaderboardData::FromService(const platform::CloudEntry& entry) {
    LeaderboardEntry checked;
    // An id that is too long is dropped, not shortened, because a shortened one could match
    // another player.
    checked.playerId = entry.playerId.size() <= 64 ? entry.playerId : std::string();
    checked.displayName = OnlineNames::CleanName(entry.displayName);
    // The rank is clamped as a 64-bit number before it is narrowed: 4294967296 cast straight to a
    // 32-bit int would become 0, the first place.
    checked.rank = static_cast<int>(std::clamp<std::int64_t>(entry.rank, 0, NoEntryRank));
    checked.score = std::isfinite(entry.score) ? entry.score : 0;
    return checked;
}

// Refresh.

void LeaderboardData::Refresh(std::function<void()> done) {
    // The chain is built from its end: `finish` closes the refresh, `pages` loads the scores or
    // passes an error on, and only below does the first request start.
    SetState(LeaderboardState::InitializingOrRefreshing);
    auto finish = guard_([this, done = std::move(done)](const MaybeError& error) {
        if (error) {
            engine::Debug::LogError(
                fmt::format("Leaderboard {0} refresh error: {1}", leaderboardId_, error->Text()));
            SetState(LeaderboardState::FailedToRefresh);
        } else {
            SetState(LeaderboardState::Ready);
        }
        // Called after either outcome and after the state is set, because it searches only in
        // Ready. After a failure it just calls `done`, so the caller hears back in both cases.
        CheckForPendingRewards(done);
    });
    auto pages = guard_([this, finish](const MaybeError& error) {
        if (error) {
            finish(error);
        } else {
            RefreshPages(finish);
        }
    });
    // Without a reward config there are no gifts to settle, so the versions are not requested and
    // the scores come first.
    if (rewardConfig_) {
        RefreshVersions(pages);
    } else {
        pages(std::nullopt);
    }
}

void LeaderboardData::RefreshVersions(std::function<void(MaybeError)> next) {
    CloudCalls::Service()->GetVersions(
        leaderboardId_, CloudCalls::Limited<std::vector<platform::CloudVersion>>(guard_(
                            [this, next](platform::CloudAnswer<std::vector<platform::CloudVersion>> answer) {
                                if (!answer.ok()) {
                                    // The earlier version list stays in place when the request
                                    // fails; it is replaced only by a complete new one.
                                    next(answer.error);
                                    return;
                                }
                                std::vector<LeaderboardVersion> versions;
                                for (const auto& version : answer.value) {
                                    if (versions.size() < kMaxVersions && IsVersionId(version.id)) {
                                        versions.push_back({version.id, version.start, version.end});
                                    }
                                }
                                // Stored before the claim step, which walks `versions_` and
                                // dereferences it without a check.
                                versions_ = std::move(versions);
                                ClaimOwedOutsideTopThree(0, next);
                            })));
}

// Handles one version per call and calls itself from the answer, so requests run one after
// another. With A already claimed, B open at rank 7 and C open at rank 1, it skips A, closes B and
// leaves C for SearchGift. An error stops the walk, but gifts closed so far stay closed and are
// not asked about again.
void LeaderboardData::ClaimOwedOutsideTopThree(std::size_t index, std::function<void(MaybeError)> next) {
    while (index < versions_->size() && !HasGift((*versions_)[index].id)) {
        ++index;
    }
    if (index >= versions_->size()) {
        next(std::nullopt);
        return;
    }
    // Copied, and its id captured by value, because the list may be replaced before the answer
    // comes.
    const LeaderboardVersion version = (*versions_)[index];
    GetVersionPlayerScore(
        version, guard_([this, index, next, id = version.id](platform::CloudAnswer<LeaderboardEntry> answer) {
            if (!answer.ok()) {
                next(answer.error);
                return;
            }
            // Ranks 0, 1 and 2 are the prize places, so 3 is the first without a gift.
            if (answer.value.rank >= 3) {
                SetGiftClaimed(id);
            }
            ClaimOwedOutsideTopThree(index + 1, next);
        }));
}

void LeaderboardData::RefreshPages(std::function<void(MaybeError)> next) {
    CloudCalls::Service()->GetScores(
        leaderboardId_, 0, PlayerCountInNormal,
        CloudCalls::Limited<std::vector<platform::CloudEntry>>(
            guard_([this, next](platform::CloudAnswer<std::vector<platform::CloudEntry>> answer) {
                if (!answer.ok()) {
                    next(answer.error);
                    return;
                }
                // Cleared only once a good answer is there, so a failed refresh keeps the scores
                // loaded before.
                scores_.clear();
                for (const auto& entry : answer.value) {
                    // The limit is applied again here, so a longer answer than asked for cannot
                    // grow the list.
                    if (scores_.size() < static_cast<std::size_t>(PlayerCountInNormal)) {
                        scores_.push_back(FromService(entry));
                    }
                }
                // Asked separately because the player may stand below the loaded scores. On
                // success `own.error` is empty, which tells `next` that the step went well; on a
                // failure the previous `player_` is kept.
                GetPlayerScore(guard_([this, next](platform::CloudAnswer<LeaderboardEntry> own) {
                    if (own.ok()) {
                        player_ = own.value;
                    }
                    next(own.error);
                }));
            })));
}

// Entries.

void LeaderboardData::GetPlayerScore(std::function<void(platform::CloudAnswer<LeaderboardEntry>)> done) {
    CloudCalls::Service()->GetPlayerScore(leaderboardId_, EntryAnswer(std::move(done)));
}

void LeaderboardData::GetVersionPlayerScore(
    const LeaderboardVersion& version, std::function<void(platform::CloudAnswer<LeaderboardEntry>)> done) {
    CloudCalls::Service()->GetVersionPlayerScore(leaderboardId_, version.id, EntryAnswer(std::move(done)));
}

// Answers nullopt for a failure or an unknown version, the latter at once and without a request. A
// player without a score in that version is not a failure and gets the no-entry entry.
void LeaderboardData::GetVersionPlayer(const std::string& versionId,
                                       std::function<void(std::optional<LeaderboardEntry>)> done) {
    const LeaderboardVersion* version = FindVersion(versionId);
    if (version == nullptr) {
        engine::Debug::LogError("Leaderboard version get error: no version " + versionId);
        done(std::nullopt);
        return;
    }
    GetVersionPlayerScore(*version, [done](platform::CloudAnswer<LeaderboardEntry> answer) {
        if (!answer.ok()) {
            engine::Debug::LogError("Leaderboard version get error: " + answer.error->Text());
            done(std::nullopt);
        } else {
            done(answer.value);
        }
    });
}

// The id goes to the service without a look at the stored list. Nullopt means the request failed,
// an empty list that the version has no scores.
void LeaderboardData::GetVersionEntries(
    const std::string& versionId, std::function<void(std::optional<std::vector<LeaderboardEntry>>)> done) {
    CloudCalls::Service()->GetVersionScores(
        leaderboardId_, versionId, 0, PlayerCountInArchive,
        CloudCalls::Limited<std::vector<platform::CloudEntry>>(
            [done](platform::CloudAnswer<std::vector<platform::CloudEntry>> answer) {
                if (!answer.ok()) {
                    engine::Debug::LogError("Leaderboard version get error: " + answer.error->Text());
                    done(std::nullopt);
                    return;
                }
                std::vector<LeaderboardEntry> entries;
                for (const auto& entry : answer.value) {
                    if (entries.size() < static_cast<std::size_t>(PlayerCountInArchive)) {
                        entries.push_back(FromService(entry));
                    }
                }
                done(std::move(entries));
            }));
}

// Gifts.

void LeaderboardData::CheckForPendingRewards(std::function<void()> done) {
    // `versions_` is empty until a version list has loaded, so a board without a reward config
    // ends here too.
    if (state_ != LeaderboardState::Ready || !versions_) {
        if (done) {
            done();
        }
        return;
    }
    SearchGift(0, std::move(done));
}

// Finds the first version in list order with an open gift and a prize rank, and stops there, so
// one reward is pending at a time. A version outside the top three is closed and the search goes
// on behind it. The flag of the found version stays open, so later refreshes find it again until
// SetGiftClaimed is called for it.
void LeaderboardData::SearchGift(std::size_t index, std::function<void()> done) {
    while (index < versions_->size() && !HasGift((*versions_)[index].id)) {
        ++index;
    }
    if (index >= versions_->size()) {
        if (done) {
            done();
        }
        return;
    }
    const std::string id = (*versions_)[index].id;
    GetVersionPlayer(id, guard_([this, index, id, done](std::optional<LeaderboardEntry> entry) {
                         if (!entry) {
                             // Flags stay as they are: the next start asks again.
                         } else if (entry->rank > 2) {
                             SetGiftClaimed(id);
                             SearchGift(index + 1, done);
                             return;
                         } else {
                             PendingRewardVersionId = id;
                             if (const auto variant = GetVersionRewards(id)) {
                                 PendingReward = entry->rank == 0   ? variant->gold
                                                 : entry->rank == 1 ? variant->silver
                                                                    : variant->bronze;
                             }
                         }
                         if (done) {
                             done();
                         }
                     }));
}

// The pointer leads into `versions_` and is valid only until the next version list replaces it, so
// use it at once and do not keep it for a callback.
const LeaderboardVersion* LeaderboardData::FindVersion(const std::string& versionId) const {
    if (!versions_) {
        return nullptr;
    }
    const auto it = std::find_if(versions_->begin(), versions_->end(),
                                 [&](const LeaderboardVersion& v) { return v.id == versionId; });
    return it != versions_->end() ? &*it : nullptr;
}

std::optional<LeaderboardRewardVariantConfig> LeaderboardData::GetRewardForBoard(
    engine::DateTime versionStartTime) const {
    if (!rewardConfig_ || rewardConfig_->empty()) {
        return std::nullopt;
    }
    // Every week that starts in one month shares a variant, the same on every device.
    const int seed = versionStartTime.Year() * 100 + versionStartTime.Month();
    SeededRandom random(seed);
    const int index = random.Next(static_cast<int>(rewardConfig_->size()));
    return (*rewardConfig_)[static_cast<std::size_t>(index)];
}

std::optional<LeaderboardRewardVariantConfig> LeaderboardData::GetVersionRewards(
    const std::string& versionId) const {
    const LeaderboardVersion* version = FindVersion(versionId);
    return version != nullptr ? GetRewardForBoard(version->start) : std::nullopt;
}

std::optional<LeaderboardRewardVariantConfig> LeaderboardData::GetNextRewards() const {
    if (!versions_ || versions_->empty()) {
        return std::nullopt;
    }
    // The end of the first listed version serves as the start of the following one, so this relies
    // on the list beginning with the latest version.
    return GetRewardForBoard(versions_->front().end);
}

// Looks at the local flags alone and asks the service nothing, so after a failed refresh it can
// name a version whose rank was not checked yet.
std::optional<std::string> LeaderboardData::GetVersionWithGift() const {
    if (!versions_) {
        return std::nullopt;
    }
    for (const auto& version : *versions_) {
        if (HasGift(version.id)) {
            return version.id;
        }
    }
    return std::nullopt;
}

bool LeaderboardData::HasGift(const std::string& versionId) const {
    // The default of 1 makes a version never seen on this device count as open; only a stored 0
    // closes it. The version id is part of the key, which is why RefreshVersions takes only plain
    // ids.
    return engine::PlayerPrefs::GetInt(GiftKeyPrefix + leaderboardId_ + versionId, 1) == 1;
}

void LeaderboardData::SetGiftClaimed(const std::string& versionId) {
    engine::PlayerPrefs::SetInt(GiftKeyPrefix + leaderboardId_ + versionId, 0);
    // Saved at once, so that a claimed gift is not offered again if the game ends before its next
    // save.
    engine::PlayerPrefs::Save();
}

}  // namespace game
