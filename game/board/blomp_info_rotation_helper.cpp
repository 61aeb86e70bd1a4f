/*
 * Copies a tile's part rows into colour ids, then picks a fixed rearrangement from the number of
 * parts and the row lengths. Row 0 is the bottom one, and a row with a single entry is one
 * full-width part. Shapes with two entries in both rows share the plain four-corner turn; the
 * others are written out case by case.
 */
#include "game/board/blomp_info_rotation_helper.h"

#include <stdexcept>

#include "game/board/blomp_entity.h"

namespace game {

namespace {

[[noreturn]] void OutOfRange() {
    throw std::out_of_range("rotation");
}

void CheckTurn(Rotation rotation) {
    if (rotation != Rotation::Deg90 && rotation != Rotation::Deg180 && rotation != Rotation::Deg270) {
        OutOfRange();
    }
}

}  // namespace

// With {{1, 2}, {3, 4}}, where 1 is bottom left, Deg90 gives {{2, 4}, {1, 3}}: 1 has moved to the
// top left and 2 to the bottom left. Deg0 and unknown values fall out of the switch and throw.
TileLayout BlompInfoRotationHelper::Rotate2X2(const TileLayout& info, Rotation rotation) {
    const int bl = info[0][0];
    const int br = info[0][1];
    const int tl = info[1][0];
    const int tr = info[1][1];
    switch (rotation) {
        case Rotation::Deg90:
            return {{br, tr}, {bl, tl}};
        case Rotation::Deg180:
            return {{tr, tl}, {br, bl}};
        case Rotation::Deg270:
            return {{tl, bl}, {tr, br}};
        case Rotation::Deg0:
            break;
    }
    OutOfRange();
}

TileLayout BlompInfoRotationHelper::ProduceRotatedInfo(const TileEntity::BlompRows& blomps,
                                                       int uniqueBlompsAmount, Rotation rotation) {
    TileLayout info;
    for (const auto& row : blomps) {
        auto& ids = info.emplace_back();
        for (const BlompEntity* part : row) {
            ids.push_back(part->GetId());
        }
    }
    // Tested before CheckTurn, so a single-part tile returns unchanged whatever the rotation
    // value.
    if (uniqueBlompsAmount == 1 || rotation == Rotation::Deg0) {
        return info;
    }
    // From here on only three values remain, which is why each `default` below can stand for
    // Deg270.
    CheckTurn(rotation);
    if (info.size() == 1) {
        // Two full-height halves [L, R].
        if (info[0].size() != 2) {
            throw std::logic_error("Unsupported division");
        }
        const int l = info[0][0];
        const int r = info[0][1];
        switch (rotation) {
            // The left half becomes the top row, so r is listed first, as the bottom.
            case Rotation::Deg90:
                return {{r}, {l}};
            case Rotation::Deg180:
                return {{r, l}};
            default:
                return {{l}, {r}};
        }
    }
    const auto& bottom = info[0];
    const auto& top = info[1];
    // Three parts in two full rows means a tall part whose id stands in both: {{1, 5}, {2, 5}}
    // turned by Deg90 becomes {{5, 5}, {1, 2}}. A wide part can thus come out as its id twice as
    // well as a single entry, and readers of the result must accept both.
    if (uniqueBlompsAmount == 4 || (uniqueBlompsAmount == 3 && bottom.size() == 2 && top.size() == 2)) {
        return Rotate2X2(info, rotation);
    }
    // A wide part below two small ones. Deg90 stands it up on the left, so its id is repeated in
    // both rows: {{5}, {1, 2}} becomes {{5, 2}, {5, 1}}.
    if (uniqueBlompsAmount == 3 && bottom.size() == 1 && top.size() == 2) {
        const int w = bottom[0];
        const int a = top[0];
        const int b = top[1];
        switch (rotation) {
            case Rotation::Deg90:
                return {{w, b}, {w, a}};
            case Rotation::Deg180:
                return {{b, a}, {w}};
            default:
                return {{a, w}, {b, w}};
        }
    }
    // The mirrored case, wide part on top: Deg90 stands it up on the right.
    if (uniqueBlompsAmount == 3 && bottom.size() == 2 && top.size() == 1) {
        const int a = bottom[0];
        const int b = bottom[1];
        const int w = top[0];
        switch (rotation) {
            case Rotation::Deg90:
                return {{b, w}, {a, w}};
            case Rotation::Deg180:
                return {{w, w}, {b, a}};
            default:
                return {{w, a}, {w, b}};
        }
    }
    // Two stacked wide parts become one row of two tall halves on a quarter turn, the reverse of
    // the single-row case above.
    if (uniqueBlompsAmount == 2 && bottom.size() == 1 && top.size() == 1) {
        const int b = bottom[0];
        const int t = top[0];
        switch (rotation) {
            case Rotation::Deg90:
                return {{b, t}};
            case Rotation::Deg180:
                return {{t}, {b}};
            default:
                return {{t, b}};
        }
    }
    throw std::logic_error("Unsupported division");
}

}  // namespace game
