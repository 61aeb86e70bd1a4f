/*
 * Photographs sliced tiles on a loaded board, then lets one outer slice vanish and follows the
 * piece it sends to the counter. The fixture owns the tiles, while the board's effects own the
 * slices, so the test holds plain pointers to slices and a handle to the one that will go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object.h"
#include "game/board/sliced_blomp_entity.h"
#include "game/board/tile_entity.h"
#include "game/flow/level_scene_fixture.h"
#include "support/screenshot_camera.h"

namespace {

using game::SlicedBlompEntity;

class SlicedPartsSceneTest : public test::LevelSceneFixture {
  protected:
    // A tile of its own on a free cell, sliced into (colour, size) rings from the outside in.
    std::vector<SlicedBlompEntity*> SlicedTile(game::GridPos cell,
                                               const std::vector<std::pair<int, float>>& rings) {
        game::BoardEntity& board = Board().GetBoard();
        tiles_.push_back(board.NewTile());
        // Refers to the tile and not to the vector's element, so it stays valid when the vector
        // grows.
        game::TileEntity& tile = *tiles_.back();
        tile.PlaceOnCell(cell);
        std::vector<SlicedBlompEntity*> made;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            // Ownership passes to the effects here; the returned pointers are good only while the
            // slice is kept there.
            auto& slice = Board().Effects().KeepSlice(std::make_unique<SlicedBlompEntity>(Board()));
            slice.Init(tile, rings[i].first, static_cast<int>(i), rings[i].second);
            made.push_back(&slice);
        }
        return made;
    }

    std::vector<std::unique_ptr<game::TileEntity>> tiles_;
};

TEST_F(SlicedPartsSceneTest, SlicedTilesOnTheBoardAndAPieceOnItsWayToTheCounter) {
    SetUpScenes();
    Load(test::kSmallLevel);
    runner().Advance(1.5);
    test::ScreenshotCamera camera(engine());
    ASSERT_TRUE(camera.Ready());
    SlicedTile({0, 2}, {{0, 1.0f}, {2, 0.68f}, {4, 0.36f}});
    SlicedTile({3, 2}, {{1, 1.0f}, {5, 0.55f}});
    const std::vector<SlicedBlompEntity*> leaving = SlicedTile({1, 0}, {{0, 1.0f}, {3, 0.5f}});
    EXPECT_GT(camera.Shoot(runner(), "sliced_parts.png"), 10000u);

    // The outer slice of colour 0 vanishes; its piece heads for the counter of 0s.
    engine::Object link;
    // Taken before the animation starts, because the handle compares equal to null once the slice
    // is gone, while the plain pointer in leaving would just go stale.
    const engine::Handle<SlicedBlompEntity> outer(*leaving[0]);
    leaving[0]->DestroyAnimation(0.4f, 0, link);
    ASSERT_TRUE(leaving[0]->GetTargetPart().IsSent());
    runner().Advance(0.55);
    EXPECT_GT(camera.Shoot(runner(), "sliced_parts_vanishing.png"), 10000u);
    // Brings the time since the start of the animation to 1.55 seconds, by which both the slice
    // and its travelling piece must be gone.
    runner().Advance(1.0);
    EXPECT_EQ(outer, nullptr);
    EXPECT_TRUE(Board().Effects().TargetParts().empty());
}

}  // namespace
