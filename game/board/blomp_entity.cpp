#include "game/board/blomp_entity.h"

namespace game {

BlompEntity::BlompEntity(TileEntity& tile, int id, int xIndex, int yIndex, float w, float h)
    : tile_(&tile), id_(id), xIndex_(xIndex), yIndex_(yIndex), w_(w), h_(h), rect_(TargetRect()) {}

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
    clearCandidate_ = false;
    hammerTarget_ = false;
    failStartedAt_.reset();
    destroyKind_ = BlompDestroyKind::None;
    destroyStartsAt_ = 0;
    destroyDuration_ = 0;
    detachedCentre_ = {};
    detachedSize_ = 1;
}

PartRect BlompEntity::TargetRect() const {
    return {static_cast<float>(xIndex_) * w_, static_cast<float>(yIndex_) * h_, w_, h_};
}

void BlompEntity::Resize(float w, float h) {
    w_ = w;
    h_ = h;
    rect_.Set(TargetRect());
}

void BlompEntity::ChangeTo(int xIndex, int yIndex, float w, float h, float duration, double now) {
    xIndex_ = xIndex;
    yIndex_ = yIndex;
    w_ = w;
    h_ = h;
    if (duration < 0) {
        rect_.Set(TargetRect());
        return;
    }
    rect_.MoveTo(TargetRect(), now, duration, engine::tween::Ease::OutQuad);
}

void BlompEntity::SetPotentialMergeHighlight(bool active, bool mergeIncoming) {
    mergeHighlight_ = active;
    mergeIncoming_ = mergeIncoming;
}

void BlompEntity::Detach(BlompDestroyKind kind, float duration, double now, engine::Vector3 worldCentre,
                         float worldSize) {
    tile_ = nullptr;
    destroyKind_ = kind;
    destroyStartsAt_ = now + destroyDelay_;
    destroyDuration_ = duration > 0 ? duration : 0;
    detachedCentre_ = worldCentre;
    detachedSize_ = worldSize;
}

}  // namespace game
