#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/levels/grid_position.h"

namespace game {

class TutorArm;

// The first campaign level's tutorial: the hand leads one or two drops onto fixed cells, and
// the board takes a drop only on the cell shown.
class UniversalTutor final : public engine::GameBehaviour {
  public:
    static constexpr GridPos FirstTutorCell{1, 2};
    static constexpr GridPos SecondTutorCell{1, 1};

    // Set by the scene's builder.
    engine::Handle<TutorArm> tutorArm;

    void ShowFirstMoveTutor();

    // The cell the current step leads to; none when no step runs.
    [[nodiscard]] std::optional<GridPos> ActiveCell() const { return activeCell_; }

  private:
    bool StartStep(GridPos cell, float delay);
    void OnTileDropped();
    void Finish();

    std::optional<GridPos> activeCell_;
    int stepsLeft_ = 0;
    std::uint64_t subscription_ = 0;
};

}  // namespace game
