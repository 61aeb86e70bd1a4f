#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/ui.h"
#include "game/state/race_event_data.h"

namespace game {

// One racer on the race board: it stands on the shelf of its streak in its own lane, jumps up shelf
// by shelf for the levels won since the board was last shown, and falls in one move after a loss.
class BlompRacer final : public engine::GameBehaviour {
  public:
    static constexpr int WinnerShelf = 5;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> progressText;
    engine::Handle<engine::ui::Text> placeText;
    engine::Handle<engine::ui::Image> mask;
    engine::Handle<engine::GameObject> crown;
    engine::Handle<engine::ui::RectTransform> tooltip;
    engine::Handle<engine::ui::RectTransform> body;
    float speed = 0.35f;
    float fallSpeed = 0.45f;
    float delay = 0.05f;
    float fallStartDelay = 0.1f;
    float jumpDelay = 0.4f;
    float fallDelay = 0.5f;
    // Where the tooltip stands over and under the racer.
    float tooltipAbove = 200;
    float tooltipBelow = -60;

    // The shelves' places, bottom first, and the winner's place above them.
    void Init(std::vector<engine::Handle<engine::ui::RectTransform>> newShelves,
              engine::Handle<engine::ui::RectTransform> finalOne);
    void SetRacer(const RacerData& racer, int place, int minLevel, bool isLeader, bool isFog);
    [[nodiscard]] int GetShelfIndex(int wins) const;
    void FlipTooltip(bool up);
    void MoveRacer();
    void UpdateView();
    void AnimateMove(bool isUp);

    [[nodiscard]] int ShelfIndex() const { return shelfIndex_; }
    [[nodiscard]] const RacerData& Racer() const { return racer_; }
    [[nodiscard]] bool IsMoving() const { return moving_; }
    // "Win" or "Lose" once the stage has a winner; empty before.
    [[nodiscard]] const char* Outcome() const { return outcome_; }

  private:
    [[nodiscard]] int Goal() const;
    [[nodiscard]] engine::Vector3 PlaceOf(int shelf) const;
    engine::Routine MoveRoutine();

    std::vector<engine::Handle<engine::ui::RectTransform>> shelves_;
    engine::Handle<engine::ui::RectTransform> winnerPlace_;
    RacerData racer_;
    int minShelfLevel_ = 1;
    int shelfIndex_ = 0;
    bool isFog_ = false;
    bool moving_ = false;
    const char* outcome_ = "";
};

}  // namespace game
