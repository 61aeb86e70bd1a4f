/*
 * Shows one board's state and rebuilds its rows when the board becomes ready. Init binds the page
 * to a board, and the subscription then follows the page's enabled state, so a disabled page hears
 * no changes and has to be redrawn through UpdateLeaderboard once shown. Each state change
 * switches the three views, and Ready also runs FillList. The board is reached through Board(),
 * which checks that it still exists.
 */
#include "game/online/leaderboard_page.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/online/leaderboard_entry_block.h"
#include "game/state/cloud_calls.h"

namespace game {

void LeaderboardPage::Init(LeaderboardData& data) {
    // Has to run before data_ changes, because the stored id belongs to the old board's event.
    Unsubscribe();
    data_ = &data;
    dataLife_ = data.Life();
    if (isActiveAndEnabled()) {
        Subscribe();
    }
}

LeaderboardData* LeaderboardPage::Board() const {
    // A default weak_ptr counts as expired, so this also gives null before Init.
    return dataLife_.expired() ? nullptr : data_;
}

void LeaderboardPage::Subscribe() {
    LeaderboardData* board = Board();
    // Init and OnEnable both lead here; the check on subscription_ keeps one handler per page, so
    // a change redraws once.
    if (board == nullptr || subscription_) {
        return;
    }
    subscription_ = board->StateChanged.Add([this](LeaderboardState state) { UpdateLeaderboard(state); });
}

void LeaderboardPage::Unsubscribe() {
    if (!subscription_) {
        return;
    }
    // When the board is gone its event went with it, and only the id is left to forget.
    if (LeaderboardData* board = Board()) {
        board->StateChanged.Remove(*subscription_);
    }
    subscription_.reset();
}

void LeaderboardPage::OnEnable() {
    Subscribe();
}

void LeaderboardPage::OnDisable() {
    Unsubscribe();
}

void LeaderboardPage::UpdateLeaderboard() {
    if (const LeaderboardData* board = Board()) {
        UpdateLeaderboard(board->State());
    }
}

void LeaderboardPage::UpdateLeaderboard(LeaderboardState state) {
    SetState(state);
    const LeaderboardData* board = Board();
    if (state == LeaderboardState::Ready && board != nullptr) {
        FillList(board->Player(), board->Scores(), board->GetNextRewards());
    }
}

void LeaderboardPage::SetState(LeaderboardState state) {
    engine::SetActive(stateError, state == LeaderboardState::FailedToRefresh);
    engine::SetActive(stateRefreshing, state == LeaderboardState::InitializingOrRefreshing);
    engine::SetActive(stateNormal, state == LeaderboardState::Ready);
}

void LeaderboardPage::FillList(const LeaderboardEntry& player, const std::vector<LeaderboardEntry>& entries,
                               const std::optional<LeaderboardRewardVariantConfig>& rewards) {
    for (const auto& row : entries_) {
        if (LeaderboardEntryBlock* block = row.Get()) {
            // Out of the layout at once; the object goes at the frame's end.
            block->gameObject().SetActive(false);
            engine::Destroy(block->gameObject());
        }
    }
    // Cleared before the early return below, so Entries() doesn't go on listing rows that are
    // being destroyed.
    entries_.clear();
    engine::Transform* container = entriesContainer.Get();
    if (!entryTemplate.IsValid() || container == nullptr) {
        return;
    }
    const std::string& playerId = CloudCalls::Service()->PlayerId();
    bool playerOnPage = false;
    for (const LeaderboardEntry& entry : entries) {
        auto& row = engine::InstantiateAs<LeaderboardEntryBlock>(entryTemplate, container);
        // Without the empty check, an entry lacking an id would pass for the player while no
        // player id is known.
        if (!playerId.empty() && entry.playerId == playerId) {
            row.InitForCurrentPlayer(entry);
            playerOnPage = true;
        } else {
            row.InitForNonCurrentPlayer(entry);
        }
        if (rewards) {
            // Goes by the entry's own rank, not its position in the list, and follows the row's
            // Init call, which hides the boxes.
            if (entry.rank == 0) {
                row.SetReward(0, rewards->gold);
            } else if (entry.rank == 1) {
                row.SetReward(1, rewards->silver);
            } else if (entry.rank == 2) {
                row.SetReward(2, rewards->bronze);
            }
        }
        row.transform().SetAsLastSibling();
        entries_.emplace_back(row);
    }
    if (playerOnPage) {
        if (LeaderboardEntryBlock* pinned = pinnedEntry.Get()) {
            pinned->gameObject().SetActive(false);
        }
        return;
    }
    // The player is not among the entries: the pinned row is used if there is one, otherwise a row
    // is added at the end. Neither gets a reward.
    if (LeaderboardEntryBlock* pinned = pinnedEntry.Get()) {
        pinned->InitForCurrentPlayer(player);
        pinned->gameObject().SetActive(true);
        return;
    }
    auto& row = engine::InstantiateAs<LeaderboardEntryBlock>(entryTemplate, container);
    row.InitForCurrentPlayer(player);
    entries_.emplace_back(row);
}

std::vector<LeaderboardEntryBlock*> LeaderboardPage::Entries() const {
    std::vector<LeaderboardEntryBlock*> rows;
    for (const auto& row : entries_) {
        // Skips rows whose object is already gone. The pointers returned are good only until the
        // next FillList destroys the rows.
        if (LeaderboardEntryBlock* block = row.Get()) {
            rows.push_back(block);
        }
    }
    return rows;
}

}  // namespace game
