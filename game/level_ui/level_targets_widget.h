#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/level_info.h"

namespace game {

// The heads-up display's strip of level targets: one counter per colour target (the any-colour
// target counts up to its total), one for the frozen blocks, and a clear-the-field banner in modes
// won by emptying the board. The counters follow the level's target counter; the fail and win
// panels restyle the strip.
class LevelTargetsWidget final : public engine::GameBehaviour {
  public:
    // One counter of the strip.
    struct LevelTargetView {
        int colorId = 0;
        int amount = 0;
        int initialAmount = 0;
        bool showTotalAmount = false;
        engine::Handle<engine::ui::RectTransform> root;
        engine::Handle<engine::ui::RectTransform> icon;
        engine::Handle<engine::ui::Text> labelAmount;
        engine::Handle<engine::GameObject> imgCompleted;
        engine::Handle<engine::GameObject> imgFailed;
    };

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> contentRoot;
    engine::Handle<engine::ui::Image> back;
    engine::Handle<engine::GameObject> clearTheFieldGroup;
    engine::Handle<engine::GameObject> hardLevelGroup;
    engine::Handle<engine::GameObject> superHardLevelGroup;

    void Init(const LevelInfo& levelInfo, bool emptyFieldWinCondition);
    void Update() override;

    // Counters still needed show a cross, the others a tick.
    void SetupForFail(const std::map<int, int>& remaining);
    // Moves under `newParent` keeping its place on screen, then settles at its middle, a little larger.
    void AnimateOnWin(engine::Transform& newParent);

    // The counter a collected part of colour `id` flies to: its own, else the any-colour one.
    // Throws std::out_of_range "No target for id: " + id when the strip has neither.
    [[nodiscard]] const LevelTargetView& ObtainTargetPartFlightTarget(int id) const;

    [[nodiscard]] const std::vector<LevelTargetView>& Targets() const { return targets_; }
    [[nodiscard]] const LevelTargetView* FrozenBlockTarget() const { return frozen_ ? &*frozen_ : nullptr; }

  private:
    LevelTargetView& AddView(int colorId, int amount, bool showTotal, bool frozen);
    void DecreaseTo(LevelTargetView& view, int amount);
    static void RefreshAmountLabel(LevelTargetView& view);

    std::vector<LevelTargetView> targets_;
    std::optional<LevelTargetView> frozen_;
    bool counting_ = true;
};

}  // namespace game
