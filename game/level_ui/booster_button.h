#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/state/player_records.h"

namespace game {

// The badge of a booster button: the amount while there is one, a plus sign at none.
class BoosterButtonActiveView final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::GameObject> emptyGroup;
    engine::Handle<engine::GameObject> notEmptyGroup;
    engine::Handle<engine::ui::Text> labelAmount;

    void Init(BoosterData& data) { boosterData_ = &data; }
    void SetActive(bool active) { gameObject().SetActive(active); }
    void RefreshState();

  private:
    BoosterData* boosterData_ = nullptr;
};

// The face of a booster that is still locked. The bar shows locked boosters on their button
// instead; this face is for layouts that want one of their own.
class BoosterButtonLockedView final : public engine::GameBehaviour {
  public:
    void Init(BoosterData& data) { boosterData_ = &data; }
    void SetActive(bool active) { gameObject().SetActive(active); }
    // Logs "Locked" as an error: no hint is drawn for a locked face.
    void ShowHint();
    [[nodiscard]] BoosterData* Data() const { return boosterData_; }

  private:
    BoosterData* boosterData_ = nullptr;
};

// One booster button of the bar. A locked booster's button only clicks.
class BoosterButton final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<BoosterButtonActiveView> activeView;
    engine::Handle<engine::ui::Button> btn;

    void Init(BoosterData& data, std::function<void(BoosterData&)> callback);
    // The level number has reached the booster's unlock level.
    [[nodiscard]] bool IsBoosterUnlocked() const;
    [[nodiscard]] BoosterData* Data() const { return boosterData_; }

    void OnDestroy() override;

  private:
    void OnClick();

    BoosterData* boosterData_ = nullptr;
    BoosterType boosterType_ = BoosterType::Hammer;
    std::function<void(BoosterData&)> callback_;
    std::optional<engine::Event<int>::Id> amountSubscription_;
};

}  // namespace game
