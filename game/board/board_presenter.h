#pragma once

#include "engine/component.h"
#include "engine/render/render_world.h"
#include "game/board/board_holder.h"

namespace game {

// Draws the board of its holder with plain shapes through the main camera: the plate, the cells
// and their covers, the tiles and their parts (lit when a drop would merge them), the parts still
// vanishing, the tray and the figures in flight. Everything is read from the board at the frame's
// time, so it shows where every piece is on the board's clock.
class BoardPresenter final : public engine::Behaviour, public engine::Drawable {
  public:
    void Init(BoardHolder& holder) { holder_ = &holder; }

    void OnEnable() override;
    void OnDisable() override;
    void CollectDraws(engine::DrawList& out) override;

    // The look's part colours by colour id (a few more for long colour lists).
    static engine::Color PartColor(int colorId);

  private:
    engine::Handle<BoardHolder> holder_;
};

}  // namespace game
