/*
 * Builds a group of one to three rockets, gives each a place and a colour, and passes every order
 * on to all of them. The constructor creates and places the rockets, and Init must follow before
 * they have a board, a cell and a colour. From then on tile moves, lift-off, ticks and removal go
 * to each rocket in turn. The group itself keeps little state: the hidden flag, the spawn scale
 * and a depth offset. Its due time and its end are worked out from the rockets whenever asked.
 */
#include "game/board/rocket_group.h"

#include <algorithm>
#include <stdexcept>

#include "game/board/blomp_entity.h"
#include "game/board/board_controller.h"
#include "game/levels/seeded_random.h"
#include "game/services/audio_manager.h"

namespace game {

namespace {

// Where each rocket stands in its group, from the group's centre: side by side, the middle one
// of three a little higher.
engine::Vector3 RocketPlace(std::size_t index, std::size_t count) {
    if (count == 2) {
        return {index == 0 ? -0.17f : 0.17f, 0, 0};
    }
    if (count == 3) {
        // Index 2 of three stands at x = -0.26 + 0.52 = 0.26 and y = -0.03.
        return {-0.26f + 0.26f * static_cast<float>(index), index == 1 ? 0.06f : -0.03f, 0};
    }
    return {};
}

}  // namespace

engine::Vector3 BlompAttachedEntity::AnchorAt(double now) const {
    // With a part set, the anchor follows that part's centre at `now`; without one, the stored
    // anchor_ is returned.
    return part_ != nullptr ? part_->WorldCentreAt(now) : anchor_;
}

RocketGroup::RocketGroup(RocketBoosterType type) : type_(type) {
    std::size_t count = 0;
    switch (type) {
        case RocketBoosterType::Single:
            count = 1;
            break;
        case RocketBoosterType::Double:
            count = 2;
            break;
        case RocketBoosterType::Triple:
            count = 3;
            break;
        default:
            throw std::out_of_range("rocketBoosterType");
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto rocket = std::make_unique<RocketEntity>();
        // The rocket keeps a pointer to this group, so the group must stay at its address while
        // its rockets live.
        rocket->SetGroup(*this, RocketPlace(i, count));
        rockets_.push_back(std::move(rocket));
    }
}

void RocketGroup::Init(BoardController& board, int cellX, int cellY, bool withSpawnAnimation,
                       SeededRandom* rnd) {
    // At least one colour keeps the range from being empty: a level with MaxColors 0 still gives
    // colour 0.
    const int colors = std::max(board.GetLevelInfo().MaxColors, 1);
    for (auto& rocket : rockets_) {
        const int color = rnd != nullptr ? rnd->Next(0, colors) : board.LookRandom().Range(0, colors);
        rocket->Init(board, color, cellX, cellY);
    }
    if (withSpawnAnimation) {
        // Starting from 0 makes the group grow in; without the animation the scale stays at its
        // initial 1.
        spawnScale_.Set(0);
        spawnScale_.MoveTo(1, board.Now(), kSpawnDuration, engine::tween::Ease::OutBack);
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayRocketSpawn();
        }
    }
}

void RocketGroup::OnTileMoved(int cellX, int cellY) {
    for (auto& rocket : rockets_) {
        rocket->SetCell(cellX, cellY);
    }
}

void RocketGroup::SetIdleState() {
    for (auto& rocket : rockets_) {
        rocket->SetIdleState();
    }
}

void RocketGroup::SetOffState() {
    for (auto& rocket : rockets_) {
        rocket->SetOffState();
    }
}

void RocketGroup::Activate() {
    hidden_ = false;
    for (auto& rocket : rockets_) {
        rocket->SetFlightState();
    }
}

void RocketGroup::Destroy() {
    for (auto& rocket : rockets_) {
        rocket->Destroy();
    }
}

void RocketGroup::Tick(double now) {
    for (auto& rocket : rockets_) {
        rocket->Tick(now);
    }
}

// The earliest due time of the rockets, or none when no rocket waits for anything: 2.5, none and
// 1.8 give 1.8.
std::optional<double> RocketGroup::NextDueTime() const {
    std::optional<double> next;
    for (const auto& rocket : rockets_) {
        if (const auto due = rocket->NextDueTime()) {
            next = next ? std::min(*next, *due) : *due;
        }
    }
    return next;
}

// The slowest rocket decides. A rocket without an end time counts as unfinished, and since the
// constructor makes at least one rocket, the test never passes on an empty list.
bool RocketGroup::IsFinished(double now) const {
    return std::all_of(rockets_.begin(), rockets_.end(), [now](const std::unique_ptr<RocketEntity>& rocket) {
        return rocket->IsFinished(now);
    });
}

}  // namespace game
