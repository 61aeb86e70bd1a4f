#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/render/render_world.h"
#include "game/board/board_holder.h"

namespace game {

class SlicedBlompEntity;

// A row's unbroken run of cells, from x0 to x1, that the board's plate joins under them.
struct PlateRun {
    int x0;
    int x1;
};

// Draws the board of its holder through the main camera in the colour scheme of the scene's
// colours manager (the default one without): the room behind it, the plate and its cells, the
// tiles and their parts with rockets and stars, the covers, every vanishing part, rocket and
// flying piece, the tray and the pieces in it. Everything is read from the board at the frame's
// time, so it shows where every piece is on the board's clock.
class BoardPresenter final : public engine::Behaviour, public engine::Drawable {
  public:
    void Init(BoardHolder& holder) { holder_ = &holder; }

    void OnEnable() override;
    void OnDisable() override;
    void CollectDraws(engine::DrawList& out) override;

    // The default scheme's part colours by colour id.
    static engine::Color PartColor(int colorId);

  private:
    engine::Handle<BoardHolder> holder_;
    // Kept between frames so the slices' drawing order costs no allocation.
    std::vector<const SlicedBlompEntity*> slices_;
    // The plate's runs of cells by row, kept for the same reason.
    std::vector<std::vector<PlateRun>> plateRows_;
};

}  // namespace game
