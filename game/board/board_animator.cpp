/*
 * Runs two effects over the board's tiles in random order. The opening one is settled in a single
 * call that gives each tile its own delay. The completion sweep is spread over time:
 * AnimateLevelCompletion takes a snapshot of the tiles, and Tick clears them one by one, then
 * waits and calls the completion callback. NextDueTime tells when Tick next has work.
 */
#include "game/board/board_animator.h"

#include <algorithm>

#include "game/board/board_entity.h"
#include "game/levels/random_source.h"

namespace game {

void BoardAnimator::MakeInitialAnimation(float cellsInitInterval, RandomSource& random) {
    std::vector<TileEntity*> tiles;
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled()) {
                tiles.push_back(cell->GetState().GetTile());
            }
        }
    }
    std::vector<float> delays;
    delays.reserve(tiles.size());
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        delays.push_back(cellsInitInterval * static_cast<float>(k));
    }
    // Draws delays without putting them back, so no slot is used twice: interval 0.1 and three
    // tiles give 0, 0.1 and 0.2, and draws of 1, 1, 0 hand out 0.1, 0.2, 0.
    for (TileEntity* tile : tiles) {
        const int n = static_cast<int>(delays.size());
        // The clamp keeps the index valid even if the source returns n itself.
        const int i = std::clamp(random.Range(0, n), 0, n - 1);
        tile->AnimateAppearance(delays[static_cast<std::size_t>(i)], true);
        delays.erase(delays.begin() + i);
    }
}

// Queued tiles are swept too. `random` is kept by address and must outlive the sweep. Calling this
// during a sweep replaces it, and the earlier completion callback is never called.
void BoardAnimator::AnimateLevelCompletion(std::function<void()> onComplete,
                                           std::function<void(float)> playMerge, RandomSource& random) {
    tiles_.clear();
    serials_.clear();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            TileEntity* tile = state.IsFilled()   ? state.GetTile()
                               : state.IsQueued() ? state.GetQueuedTile()
                                                  : nullptr;
            if (tile != nullptr) {
                tiles_.push_back(tile);
                serials_.push_back(tile->Serial());
            }
        }
    }
    random_ = &random;
    onComplete_ = std::move(onComplete);
    playMerge_ = std::move(playMerge);
    pitch_ = 1;
    sweeping_ = true;
    ending_ = tiles_.empty();
    nextAt_ = board_.Now() + (ending_ ? kEmptyBoardWait : 0);
    // Must come last: with tiles present, the first one is cleared and its sound played within
    // this very call.
    Tick(board_.Now());
}

void BoardAnimator::Tick(double now) {
    // A late frame catches up by clearing several tiles in one call.
    while (sweeping_ && now >= nextAt_) {
        if (ending_) {
            // The sweep is closed and the callback taken out before it runs, so it may start a new
            // sweep; returning at once leaves that one's state alone.
            sweeping_ = false;
            if (onComplete_) {
                std::exchange(onComplete_, nullptr)();
            }
            return;
        }
        const int n = static_cast<int>(tiles_.size());
        const auto i = static_cast<std::size_t>(std::clamp(random_->Range(0, n), 0, n - 1));
        TileEntity* tile = tiles_[i];
        const std::uint64_t serial = serials_[i];
        tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(i));
        serials_.erase(serials_.begin() + static_cast<std::ptrdiff_t>(i));
        // The snapshot may be stale. Ownership is checked first, so a tile the board no longer has
        // is not touched, and the serial tells a reused tile from the one recorded.
        if (board_.OwnsTile(tile) && tile->Serial() == serial) {
            if (playMerge_) {
                playMerge_(pitch_);
            }
            tile->RemoveAllBlomps(kClearDuration, false, true, false);
        }
        // Pitch and time advance for skipped tiles too, so a vanished tile leaves a silent beat.
        pitch_ += kPitchStep;
        // From the moment due, not the frame that noticed it: the sweep keeps its pace.
        nextAt_ += kBetweenTiles;
        if (tiles_.empty()) {
            ending_ = true;
            // Added on top of kBetweenTiles, so completion comes after both waits.
            nextAt_ += kAfterSweep;
        }
    }
}

std::optional<double> BoardAnimator::NextDueTime() const {
    return sweeping_ ? std::optional<double>(nextAt_) : std::nullopt;
}

}  // namespace game
