/*
 * Holds one part's state as values stamped with the caller's `now`: setters record a target, a
 * start and a duration, and the readers work out what to show at a later moment. The tile pointer
 * splits its life in two. While it is set, position comes from the tile; after Detach it comes
 * from the centre, size and rectangle frozen there. An attachment is owned by the part until
 * Detach, which either lets it die or passes it on to the board's effects. Reset starts the cycle
 * again for a reused part.
 */
#include "game/board/blomp_entity.h"

#include "engine/log.h"
#include "game/board/board_controller.h"
#include "game/board/collectible_event_group.h"
#include "game/board/rocket_group.h"
#include "game/board/tile_entity.h"

namespace game {

namespace {

using engine::tween::Ease;

constexpr float kPreviewDuration = 0.2f;
constexpr float kHammerDuration = 0.2f;

}  // namespace

// TargetRect reads the indices and the size, so rect_ must stay declared after those members in
// the class, or it would be built from unset values.
BlompEntity::BlompEntity(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h)
    : tile_(&tile), id_(id), xIndex_(xIndex), yIndex_(yIndex), w_(w), h_(h), rect_(TargetRect()) {}

BlompEntity::~BlompEntity() = default;

// Must restore each field a former life could have touched: a new member needs a line here as well
// as its initialiser, or a reused part shows stale state. An attachment still held is destroyed
// without its effect.
void BlompEntity::Reset(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h) {
    tile_ = &tile;
    id_ = id;
    xIndex_ = xIndex;
    yIndex_ = yIndex;
    w_ = w;
    h_ = h;
    rect_.Set(TargetRect());
    destroyPending_ = false;
    destroyDelay_ = 0;
    groupDestroyMaxDelay_ = 0;
    destroyTargetPoint_.reset();
    mergeHighlight_ = false;
    mergeIncoming_ = false;
    alreadyHighlighted_ = false;
    highlight_.Set(0);
    lift_.Set(0);
    clearCandidate_ = false;
    clearCandidateSince_ = 0;
    hammerTarget_ = false;
    failStartedAt_.reset();
    jiggle_.Clear();
    attached_.reset();
    destroyKind_ = BlompDestroyKind::None;
    detachedAt_ = 0;
    destroyStartsAt_ = 0;
    destroyEndsAt_ = 0;
    destroyDuration_ = 0;
    detachedCentre_ = {};
    detachedSize_ = 1;
    detachedRect_ = {};
    flyTarget_.reset();
}

PartRect BlompEntity::TargetRect() const {
    return {static_cast<float>(xIndex_) * w_, static_cast<float>(yIndex_) * h_, w_, h_};
}

engine::Vector3 BlompEntity::WorldCentreAt(double now) const {
    return tile_ != nullptr ? tile_->PartWorldCentreAt(*this, now) : detachedCentre_;
}

void BlompEntity::Resize(float w, float h) {
    w_ = w;
    h_ = h;
    rect_.Set(TargetRect());
}

// Only a negative duration skips the move; zero still goes through MoveTo. The new indices and
// size are stored first because TargetRect is computed from them, so getters report the final slot
// while RectAt may still be on its way.
void BlompEntity::ChangeTo(int xIndex, int yIndex, float w, float h, float duration, double now) {
    xIndex_ = xIndex;
    yIndex_ = yIndex;
    w_ = w;
    h_ = h;
    if (duration < 0) {
        rect_.Set(TargetRect());
    } else {
        rect_.MoveTo(TargetRect(), now, duration, Ease::OutSine);
    }
    // Passes only when the part fills the tile both ways: 1 by 1 does, 1 by 0.5 does not. A star
    // grows along with the part, and nothing here shrinks it again.
    if (w > 0.75f && h > 0.75f) {
        if (auto* star = dynamic_cast<CollectibleEventGroup*>(attached_.get())) {
            star->SetBig(duration < 0 ? 0 : duration);
        }
    }
}

RocketGroup* BlompEntity::ActivateRocketBooster(RocketBoosterType type, BoardController& board,
                                                SeededRandom* rnd, bool withSpawnAnimation) {
    if (attached_ != nullptr) {
        engine::Debug::LogError("Blomp already has attachment");
        return nullptr;
    }
    // The reference stays good after the move, since only ownership of the group changes hands.
    // Part, keeper and attached_ are all set before Init, so whatever Init reaches through the
    // part already finds the group in place.
    auto group = std::make_unique<RocketGroup>(type);
    RocketGroup& made = *group;
    group->AttachTo(*this);
    group->SetKeeper({&board.Effects(), board.Lifetime()});
    attached_ = std::move(group);
    const int cellX = tile_ != nullptr ? tile_->GetCellX() : 0;
    const int cellY = tile_ != nullptr ? tile_->GetCellY() : 0;
    made.Init(board, cellX, cellY, withSpawnAnimation, rnd);
    if (type == RocketBoosterType::Double && board.Flow().DoubleRocketsEnabled()) {
        board.Flow().DoubleRocketSpawned(made, withSpawnAnimation);
    }
    return &made;
}

CollectibleEventGroup& BlompEntity::ActivateCollectibleGroup(BoardController& board,
                                                             std::function<void()> onCollected) {
    // The star gets its clock through the board's handle and reads 0 once the board has gone, so
    // it can outlive the board without a dangling pointer.
    auto star = std::make_unique<CollectibleEventGroup>(
        std::move(onCollected), [clock = board.Self()] { return clock ? clock->Now() : 0; });
    CollectibleEventGroup& made = *star;
    star->Init(id_, w_ > 0.75f && h_ > 0.75f);
    star->AttachTo(*this);
    star->SetKeeper({&board.Effects(), board.Lifetime()});
    attached_ = std::move(star);
    return made;
}

// `active` drives the lift in both cases, but with `mergeIncoming` set the attachment and the
// highlight colour are left as they were. A part already pending destruction keeps its present
// look.
void BlompEntity::SetPotentialMergeHighlight(bool active, bool mergeIncoming, double now) {
    if (destroyPending_) {
        return;
    }
    mergeHighlight_ = active;
    mergeIncoming_ = mergeIncoming;
    alreadyHighlighted_ = active || mergeIncoming;
    if (!mergeIncoming) {
        if (attached_ != nullptr) {
            if (active) {
                attached_->SetIdleState();
            } else {
                attached_->SetOffState();
            }
        }
        highlight_.MoveTo(active ? 1.0f : 0.0f, now, kPreviewDuration, Ease::OutSine);
    }
    lift_.MoveTo(active ? 1.0f : 0.0f, now, kPreviewDuration, Ease::OutSine);
}

void BlompEntity::SetClearCandidate(bool candidate, double now) {
    // Stamped only when the mark goes from off to on, so repeating the call each frame does not
    // restart the time.
    if (candidate && !clearCandidate_) {
        clearCandidateSince_ = now;
    }
    clearCandidate_ = candidate;
}

void BlompEntity::SetHammerTarget(bool target, double now) {
    hammerTarget_ = target;
    // Shares the highlight track with the merge preview: whichever was called last decides the
    // colour.
    highlight_.MoveTo(target ? 1.0f : 0.0f, now, kHammerDuration, Ease::Linear);
}

void BlompEntity::Detach(BlompDestroyKind kind, float duration, double now, engine::Vector3 worldCentre,
                         float worldSize, AttachmentEnd attachment, const BlompExit& exit) {
    // Must come before tile_ is cleared, as that pointer tells whether the part is still on a
    // tile; a second Detach keeps the first rectangle.
    if (tile_ != nullptr) {
        detachedRect_ = rect_.ValueAt(now);
    }
    tile_ = nullptr;
    destroyKind_ = kind;
    detachedAt_ = now;
    destroyStartsAt_ = now + destroyDelay_;
    destroyDuration_ = duration > 0 ? duration : 0;
    // Whichever is longer wins: delay 0.2 and duration 0.5 end 0.7 after `now` with a lifetime of
    // 0.3, but 1.0 after it with a lifetime of 1.
    destroyEndsAt_ = now + std::max(exit.lifetime, destroyDelay_ + destroyDuration_);
    detachedCentre_ = worldCentre;
    detachedSize_ = worldSize;
    flyTarget_ = exit.flyTarget;
    clearCandidate_ = false;
    hammerTarget_ = false;
    if (attached_ == nullptr) {
        return;
    }
    std::unique_ptr<BlompAttachedEntity> leaving = std::move(attached_);
    // Returning here destroys the attachment unseen. A duration of zero or less does so even when
    // Activate was asked for.
    if (attachment == AttachmentEnd::Drop || duration <= 0) {
        return;
    }
    // Released first, so that the effect runs from the fixed world point and no longer refers to
    // this part.
    leaving->Release(worldCentre);
    if (attachment == AttachmentEnd::Activate) {
        leaving->Activate();
    } else {
        leaving->Destroy();
    }
    // Without a keeper the attachment dies at the end of this scope, right after its effect was
    // started.
    if (BoardEffects* keeper = leaving->Keeper()) {
        keeper->Keep(std::move(leaving));
    }
}

}  // namespace game
