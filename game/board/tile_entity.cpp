/*
 * Keeps one tile's parts in two linked structures: a map sorted by id that owns them, and rows of
 * bare pointers that record where they stand, so a change to one must be matched in the other. A
 * removal takes the part out of both, fixes its place in the world and hands it to the host. The
 * survivors keep their old shares until Reinit picks new ones from the part count and the row
 * lengths. The host's clock then ends that re-layout through FinishReinitIfDue. Position and scale
 * are worked out on demand from timed values, under either a figure or a cell.
 */
#include "game/board/tile_entity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/board/blomp_attached_entity.h"
#include "game/board/blomp_info_rotation_helper.h"

namespace game {

namespace {

constexpr float kAppearanceDuration = 0.4f;

// The callers pass the length of a list they are walking, so the count is at least one here.
float Fraction(int count) {
    return 1.0f / static_cast<float>(count);
}

}  // namespace

const BlompSlot* BlompMap::find(int id) const {
    for (const BlompSlot& slot : slots_) {
        if (slot.first == id) {
            return &slot;
        }
    }
    return end();
}

const std::unique_ptr<BlompEntity>& BlompMap::at(int id) const {
    const BlompSlot* slot = find(id);
    if (slot == end()) {
        throw std::out_of_range("The tile has no part of colour " + std::to_string(id));
    }
    return slot->second;
}

// Keeps the ids ascending. With ids 1 and 4 held, inserting 3 gives index 1: an empty slot is
// added at the end, 4 moves up into it, and 3 takes its place. Equal ids are not refused, so the
// caller looks the id up first, as Init does.
void BlompMap::Insert(int id, std::unique_ptr<BlompEntity> blomp) {
    auto* at = slots_.begin();
    while (at != slots_.end() && at->first < id) {
        ++at;
    }
    // Kept as an index because the slots grow on the next line, and a pointer taken before that
    // should not be relied on after it.
    const auto index = static_cast<std::size_t>(at - slots_.begin());
    slots_.emplace_back();
    for (std::size_t i = slots_.size() - 1; i > index; --i) {
        slots_[i] = std::move(slots_[i - 1]);
    }
    slots_[index] = {id, std::move(blomp)};
}

std::unique_ptr<BlompEntity> BlompMap::Take(const BlompSlot* slot) {
    // Turns the caller's read-only slot pointer into a writable one by its distance from the
    // start. The slot must belong to this map and must not be end().
    auto* at = slots_.begin() + (slot - slots_.begin());
    // The part is moved out before the erase, which would otherwise destroy it with its slot.
    std::unique_ptr<BlompEntity> taken = std::move(at->second);
    slots_.erase(at);
    return taken;
}

TileEntity::~TileEntity() {
    Retire();
}

// The waiting listener is told first, while the parts are still there to look at. The destructor
// runs this again on a tile already retired: the listener handle is empty by then, but the host
// hears ForgetTile a second time and so must still be alive.
void TileEntity::Retire() {
    OnReinitCompleted();
    pendingBlompReinits_ = 0;
    if (host_ != nullptr) {
        host_->ForgetTile(*this);
    }
    commonBlomps_.clear();
    uniqueBlomps_.clear();
    motion_ = nullptr;
    retired_ = true;
}

void TileEntity::Revive() {
    // Whoever noted the tile's address and serial before it was retired now sees a different
    // serial, though the address is the same. Parts are not touched here, since Retire has already
    // dropped them.
    ++serial_;
    retired_ = false;
    type_ = TileType::Common;
    parent_ = nullptr;
    localPosition_.Set({0, 0, 0});
    localScale_.Set(1);
    appearance_.Set(1);
    depth_.Set(0);
    motion_ = nullptr;
}

// Without a host there is no clock, so all timed values are read and set at time 0.
double TileEntity::Now() const {
    return host_ != nullptr ? host_->Now() : 0;
}

void TileEntity::Init(const TileLayout& blompsInfo) {
    type_ = TileType::Common;
    commonBlomps_.clear();
    uniqueBlomps_.clear();
    const int rows = static_cast<int>(blompsInfo.size());
    for (int y = 0; y < rows; ++y) {
        const auto& entries = blompsInfo[static_cast<std::size_t>(y)];
        const int count = static_cast<int>(entries.size());
        BlompRow row;
        for (int x = 0; x < count; ++x) {
            const int id = entries[static_cast<std::size_t>(x)];
            // An id met again stretches the part already built instead of making another. For rows
            // {1, 2} and {1, 3}, part 1 starts at 0.5 by 0.5; meeting it at x 0, y 1 gives width
            // (0 - 0 + 1) / 2 = 0.5 and height (1 - 0 + 1) / 2 = 1.
            if (const auto* found = uniqueBlomps_.find(id); found != uniqueBlomps_.end()) {
                BlompEntity& part = *found->second;
                part.Resize(static_cast<float>(x - part.GetXIndex() + 1) / static_cast<float>(count),
                            static_cast<float>(y - part.GetYIndex() + 1) / static_cast<float>(rows));
                // Listed again only in a later row than its first. A row {1, 1} therefore holds
                // one entry, and Reinit can tell the tile's shape from the row lengths.
                if (y != part.GetYIndex()) {
                    row.push_back(&part);
                }
                continue;
            }
            // The numbers given to a bare part are only placeholders; Reset below sets the real
            // id, place and share for both a spare part and a new one.
            std::unique_ptr<BlompEntity> part = host_ != nullptr
                                                    ? host_->NewBlomp(*this)
                                                    : std::make_unique<BlompEntity>(*this, 0, 0, 0, 1, 1);
            part->Reset(*this, id, x, y, Fraction(count), Fraction(rows));
            // The bare pointer is taken before ownership moves into the map. It stays good because
            // moving the unique_ptr does not move the part.
            row.push_back(part.get());
            uniqueBlomps_.Insert(id, std::move(part));
        }
        commonBlomps_.push_back(std::move(row));
    }
}

bool TileEntity::HasAttachments() const {
    for (const auto& row : commonBlomps_) {
        for (const BlompEntity* part : row) {
            if (part->HasAttachedEntity()) {
                return true;
            }
        }
    }
    return false;
}

TileLayout TileEntity::ToLayout() const {
    TileLayout layout;
    layout.reserve(commonBlomps_.size());
    for (const auto& row : commonBlomps_) {
        auto& ids = layout.emplace_back();
        for (const BlompEntity* part : row) {
            ids.push_back(part->GetId());
        }
    }
    return layout;
}

void TileEntity::DetachBlomp(BlompEntity& removedBlomp, BlompDestroyKind kind, float animDuration,
                             bool report, AttachmentEnd attachment, double now) {
    // A part spanning both rows is listed twice, so all rows are searched. The step forward
    // happens only when nothing was erased, or the entry after an erased one would be skipped.
    // Rows left empty stay until the caller drops them.
    for (auto& row : commonBlomps_) {
        for (auto* at = row.begin(); at != row.end();) {
            at = *at == &removedBlomp ? row.erase(at) : at + 1;
        }
    }
    const auto* found = uniqueBlomps_.find(removedBlomp.GetId());
    // The address is compared as well as the id, so a part this tile no longer owns cannot take
    // out another one of the same colour. In that case nothing is reported or animated.
    if (found == uniqueBlomps_.end() || found->second.get() != &removedBlomp) {
        return;
    }
    // Holds the part alive for the rest of the method, since the map no longer does.
    std::unique_ptr<BlompEntity> owned = uniqueBlomps_.Take(found);
    // The place and size are fixed now, as the part will no longer follow the tile. The size is
    // the longer side: a 0.5 by 1 part on a tile at scale 0.8 gives 0.8.
    const PartRect rect = removedBlomp.RectAt(now);
    const float scale = WorldScaleAt(now);
    const engine::Vector3 centre = PartWorldCentre(rect, scale, now);
    const float size = std::max(rect.w, rect.h) * scale;
    // Planned before the collection counts it, so the last part of a target still flies.
    const BlompExit exit = host_ != nullptr ? host_->PlanBlompExit(removedBlomp, kind, animDuration)
                                            : BlompExit{animDuration, {}};
    if (report && host_ != nullptr) {
        // Still on the tile while the listeners look at it.
        host_->ReportCollected(removedBlomp);
    }
    removedBlomp.Detach(kind, animDuration, now, centre, size, attachment, exit);
    // The host keeps the part until its animation ends, even if the tile goes first. With no host
    // the part is destroyed on return.
    if (host_ != nullptr) {
        host_->KeepDetachedBlomp(std::move(owned));
    }
}

void TileEntity::DropEmptyRows() {
    // Goes backwards so that an erase shifts only rows already checked. Reinit reads the first
    // entry of its rows without looking, so empty ones must be gone before it runs.
    for (std::size_t y = commonBlomps_.size(); y-- > 0;) {
        if (commonBlomps_[y].empty()) {
            commonBlomps_.erase(commonBlomps_.begin() + static_cast<std::ptrdiff_t>(y));
        }
    }
}

// The list must not be a view of one of this tile's own rows, because detaching erases from those
// rows during the loop. One clock reading is shared, so all the parts leave at the same moment.
void TileEntity::RemoveBlomps(std::span<BlompEntity* const> removedBlomps, float animDuration) {
    const double now = Now();
    for (BlompEntity* part : removedBlomps) {
        DetachBlomp(*part, BlompDestroyKind::Merge, animDuration, true, AttachmentEnd::Activate, now);
    }
    DropEmptyRows();
}

void TileEntity::RemoveBlompByRocket(BlompEntity& removedBlomp, float animDuration) {
    DetachBlomp(removedBlomp, BlompDestroyKind::Rocket, animDuration, true, AttachmentEnd::Activate, Now());
    DropEmptyRows();
}

void TileEntity::RemoveBlompsImmediatelySilently(std::span<BlompEntity* const> removedBlomps) {
    const double now = Now();
    for (BlompEntity* part : removedBlomps) {
        // Nothing is reported and attachments are dropped, but the host still plans the exit and
        // receives the part.
        DetachBlomp(*part, BlompDestroyKind::Merge, 0, false, AttachmentEnd::Drop, now);
    }
    DropEmptyRows();
}

void TileEntity::RemoveAllBlomps(float animDuration, bool useDestroyByRocketAnimation, bool destroyRockets,
                                 bool /*highlight*/) {
    const BlompDestroyKind kind =
        useDestroyByRocketAnimation ? BlompDestroyKind::Rocket : BlompDestroyKind::Merge;
    const AttachmentEnd attachment = destroyRockets ? AttachmentEnd::Destroy : AttachmentEnd::Activate;
    const double now = Now();
    // Takes the lowest id until none is left, because detaching erases the slot and would break an
    // ordinary loop. It ends only if a part's own id matches its key in the map, as detaching
    // looks it up by that id.
    while (!uniqueBlomps_.empty()) {
        DetachBlomp(*uniqueBlomps_.begin()->second, kind, animDuration, true, attachment, now);
    }
    commonBlomps_.clear();
}

void TileEntity::MoveBlomp(BlompEntity& blomp, int x, int y, float w, float h, float duration, double now) {
    ++pendingBlompReinits_;
    blomp.ChangeTo(x, y, w, h, duration, now);
    // A negative duration means the change is already done, so its count is given back at once.
    // Zero still counts as a running move and waits for the clock.
    if (duration < 0) {
        OnBlompChangeComplete();
    }
}

void TileEntity::OnBlompChangeComplete() {
    if (--pendingBlompReinits_ == 0) {
        OnReinitCompleted();
    }
}

void TileEntity::OnReinitCompleted() {
    // The handle is emptied before the call, so a listener is told once and may start another
    // Reinit from inside it without its new listener being wiped. A listener that has gone reads
    // as null.
    if (ReinitListener* listener = std::exchange(reinitCompleteListener_, nullptr).Get()) {
        listener->OnTileReinitComplete(*this);
    }
}

bool TileEntity::FinishReinitIfDue(double now) {
    if (pendingBlompReinits_ <= 0 || now < reinitEndsAt_) {
        return false;
    }
    // One shared end time stands for all the moves, so the count is cleared in one go. It is
    // cleared before the listener runs, so that a re-layout started there keeps its own count.
    pendingBlompReinits_ = 0;
    OnReinitCompleted();
    return true;
}

void TileEntity::Reinit(float duration, engine::Handle<ReinitListener> completeListener) {
    // Whoever waits on a re-layout this one replaces is done waiting.
    OnReinitCompleted();
    reinitCompleteListener_ = std::move(completeListener);
    pendingBlompReinits_ = 0;
    const double now = Now();
    const std::size_t parts = uniqueBlomps_.size();
    auto& rows = commonBlomps_;
    if (parts == 1) {
        // The last part may stand in both rows, as in {1} and {1}; it takes the whole tile and
        // only the first row is kept.
        MoveBlomp(*rows[0][0], 0, 0, 1, 1, duration, now);
        rows.resize(1);
    } else if (parts == 2) {
        if (rows.size() == 1 && rows[0].size() == 2) {
            for (int i = 0; i < 2; ++i) {
                MoveBlomp(*rows[0][static_cast<std::size_t>(i)], i, 0, 0.5f, 1, duration, now);
            }
        } else if (rows.size() == 2 && rows[0].size() == 1 && rows[1].size() == 1) {
            // Also covers two parts left on a diagonal: {1, 2} and {3, 4} without 2 and 3 leaves
            // {1} and {4}, and each grows to the full width of its own row.
            for (int r = 0; r < 2; ++r) {
                MoveBlomp(*rows[static_cast<std::size_t>(r)][0], 0, r, 1, 0.5f, duration, now);
            }
        } else if (rows.size() == 2 && rows[0].size() + rows[1].size() == 3) {
            // Three entries for two parts mean one part spans both rows and the other fills a
            // corner. With {1, 2} and {1}, the single row shows part 1 in column 0, so part 2
            // moves to column 1 at full height. Part 1 already has its final share, and the single
            // row is dropped.
            const std::size_t wideRow = rows[0].size() == 2 ? 0 : 1;
            const std::size_t singleRow = 1 - wideRow;
            const int c = rows[singleRow][0]->GetXIndex();
            BlompEntity& other = *rows[wideRow][c == 0 ? 1 : 0];
            MoveBlomp(other, c == 0 ? 1 : 0, 0, 0.5f, 1, duration, now);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(singleRow));
        } else {
            throw std::logic_error("Unsupported reinit call");
        }
    } else if (parts == 3) {
        std::size_t entries = 0;
        for (const auto& row : rows) {
            entries += row.size();
        }
        // Four entries mean one part already spans both rows and the tile is full, so nothing
        // moves. Otherwise each row shares out its width: {1, 2} and {3} gives part 3 a width of 1
        // and a height of 0.5.
        if (entries != 4) {
            const int rowCount = static_cast<int>(rows.size());
            for (int r = 0; r < rowCount; ++r) {
                const auto& row = rows[static_cast<std::size_t>(r)];
                const int n = static_cast<int>(row.size());
                for (int i = 0; i < n; ++i) {
                    MoveBlomp(*row[static_cast<std::size_t>(i)], i, r, Fraction(n), Fraction(rowCount),
                              duration, now);
                }
            }
        }
    } else if (parts != 4) {
        // A tile with no parts ends up here too, so callers must not re-lay one that has been
        // emptied.
        throw std::logic_error("Division greater than 2x2 is not supported");
    }
    // Nothing is left to wait for: the tile was already full, or its moves ended at once. If the
    // listener has been told already, its handle is empty and this call does nothing.
    if (pendingBlompReinits_ == 0) {
        OnReinitCompleted();
        return;
    }
    reinitEndsAt_ = now + duration;
    if (host_ != nullptr) {
        host_->TrackRelayout(*this);
    } else {
        // With no host there is no clock to call FinishReinitIfDue, so the wait ends here whatever
        // the duration.
        pendingBlompReinits_ = 0;
        OnReinitCompleted();
    }
}

void TileEntity::ApplyRotation(Rotation rotation) {
    const TileLayout layout = BlompInfoRotationHelper::ProduceRotatedInfo(
        commonBlomps_, static_cast<int>(uniqueBlomps_.size()), rotation);
    commonBlomps_.clear();
    // Stands in for the map lookup used in Init: the map already holds every part, so it cannot
    // tell a first meeting from a repeat.
    InlineVector<int, BlompMap::kCapacity> seen;
    const int rows = static_cast<int>(layout.size());
    for (int y = 0; y < rows; ++y) {
        const auto& entries = layout[static_cast<std::size_t>(y)];
        const int count = static_cast<int>(entries.size());
        BlompRow row;
        for (int x = 0; x < count; ++x) {
            const int id = entries[static_cast<std::size_t>(x)];
            BlompEntity& part = *uniqueBlomps_.at(id);
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
                part.Resize(static_cast<float>(x - part.GetXIndex() + 1) / static_cast<float>(count),
                            static_cast<float>(y - part.GetYIndex() + 1) / static_cast<float>(rows));
                if (y != part.GetYIndex()) {
                    row.push_back(&part);
                }
                continue;
            }
            seen.push_back(id);
            // The negative duration applies the change at once, and a repeat of the id further on
            // measures its stretch from the indices set here. MoveBlomp is bypassed, so no
            // re-layout is counted and no listener is told.
            part.ChangeTo(x, y, Fraction(count), Fraction(rows), -1, Now());
            row.push_back(&part);
        }
        commonBlomps_.push_back(std::move(row));
    }
}

void TileEntity::AnimateAppearance(float delay, bool playSound) {
    const double now = Now();
    appearance_.Set(0);
    // OutBack runs slightly past full size before settling at 1, and the tile's world scale
    // follows it.
    appearance_.MoveTo(1, now, kAppearanceDuration, engine::tween::Ease::OutBack, delay);
    if (host_ != nullptr) {
        host_->OnTileAppearing(*this, now + delay, playSound);
    }
}

void TileEntity::SetBoardPosition(int cellX, int cellY) {
    cellX_ = cellX;
    cellY_ = cellY;
    // Walks the map rather than the rows, so an attachment on a part spanning both rows hears of
    // the move once.
    for (const auto& [id, part] : uniqueBlomps_) {
        if (BlompAttachedEntity* attached = part->GetAttachedEntity()) {
            attached->OnTileMoved(cellX, cellY);
        }
    }
}

void TileEntity::AnimateFail() {
    for (const auto& [id, part] : uniqueBlomps_) {
        part->PlayFail(Now());
    }
}

void TileEntity::AnimateBlompsForHammerUse() {
    for (const auto& [id, part] : uniqueBlomps_) {
        part->SetHammerTarget(true, Now());
    }
}

void TileEntity::AnimateCandidatesForClear() {
    for (const auto& [id, part] : uniqueBlomps_) {
        part->SetClearCandidate(true, Now());
    }
}

void TileEntity::ResetAnimateCandidatesForClear(bool /*dontChangeColorAndPosZ*/) {
    for (const auto& [id, part] : uniqueBlomps_) {
        part->SetClearCandidate(false, Now());
        part->SetHammerTarget(false, Now());
    }
}

void TileEntity::AttachToFigure(TileParent& figure, engine::Vector3 localPosition) {
    // Only the address is kept, so the figure must outlive the tile's stay in it.
    parent_ = &figure;
    localPosition_.Set(localPosition);
}

void TileEntity::AttachToCell(GridPos cell) {
    const double now = Now();
    // Read before the parent is cleared, as the result depends on it. A figure at x 2 with scale
    // 0.5 and a tile at local x 1 give world x 2.5; under a cell at x 3 the local x becomes -0.5
    // and the tile does not jump.
    const engine::Vector3 world = WorldPositionAt(now);
    // Leaves out the appearance and motion scales, because WorldScaleAt multiplies them in again
    // afterwards.
    const float scale = parent_ != nullptr ? parent_->TileParentScaleAt(now) * localScale_.ValueAt(now)
                                           : localScale_.ValueAt(now);
    parent_ = nullptr;
    attachedCell_ = cell;
    const engine::Vector3 origin = host_ != nullptr ? host_->CellWorldPos(cell) : engine::Vector3{};
    localPosition_.Set(world - origin);
    localScale_.Set(scale);
}

void TileEntity::PlaceOnCell(GridPos cell) {
    parent_ = nullptr;
    attachedCell_ = cell;
    localPosition_.Set({0, 0, 0});
    localScale_.Set(1);
}

engine::Vector3 TileEntity::WorldPositionAt(double now) const {
    // A motion with its own path replaces the local position, while its depth below is added
    // either way. Under a figure the sum, depth included, is multiplied by the figure's scale.
    engine::Vector3 local = motion_ != nullptr && motion_->overridesLocal ? motion_->local.ValueAt(now)
                                                                          : localPosition_.ValueAt(now);
    local.z += depth_.ValueAt(now) + (motion_ != nullptr ? motion_->depth.ValueAt(now) : 0);
    if (parent_ != nullptr) {
        return parent_->TileParentPositionAt(now) + local * parent_->TileParentScaleAt(now);
    }
    return (host_ != nullptr ? host_->CellWorldPos(attachedCell_) : engine::Vector3{}) + local;
}

float TileEntity::WorldScaleAt(double now) const {
    const float own = localScale_.ValueAt(now) * appearance_.ValueAt(now) *
                      (motion_ != nullptr ? motion_->scale.ValueAt(now) : 1);
    return parent_ != nullptr ? parent_->TileParentScaleAt(now) * own : own;
}

engine::Vector3 TileEntity::PartWorldCentreAt(const BlompEntity& blomp, double now) const {
    return PartWorldCentre(blomp.RectAt(now), WorldScaleAt(now), now);
}

engine::Vector3 TileEntity::PartWorldCentre(const PartRect& rect, float scale, double now) const {
    // The rect is measured from the tile's corner and the tile's position is its centre, hence the
    // half taken off. A right half (x0 0.5, w 0.5, full height) gives an offset of (0.25, 0).
    // Turned by 90 degrees it becomes (0, 0.25), and at scale 0.8 the part sits 0.2 above the
    // centre.
    engine::Vector3 offset{rect.x0 + rect.w * 0.5f - 0.5f, rect.y0 + rect.h * 0.5f - 0.5f, 0};
    if (const float angle = AngleAt(now); angle != 0) {
        const float a = angle * engine::mathf::Deg2Rad;
        offset = {offset.x * std::cos(a) - offset.y * std::sin(a),
                  offset.x * std::sin(a) + offset.y * std::cos(a), 0};
    }
    return WorldPositionAt(now) + offset * scale;
}

}  // namespace game
