#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SessionData;

// Counts a turn's cascade: from its third merge phase on it shows the multiplier, and at the
// turn's end it pays one coin less than the multiplier, flying them to the coin counter.
class ComboWidget final : public engine::GameBehaviour {
  public:
    static constexpr int StartingMergePhaseIndexForCombo = 2;
    static constexpr const char* CoinsSource = "combo";

    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> content;
    engine::Handle<engine::ui::Text> labelComboValue;
    engine::Handle<engine::ui::Text> labelCoinsAmount;
    engine::Handle<engine::ui::RectTransform> coinsGroup;
    engine::Handle<engine::ui::RectTransform> iconCoin;
    engine::Handle<engine::ui::RectTransform> contentOffset;

    // Listens to the session's merge phases for the rest of the level.
    void Init(SessionData& session);

    [[nodiscard]] bool IsComboInProcess() const { return comboInProcess_; }
    [[nodiscard]] int CoinsReward() const { return coinsReward_; }

  private:
    void OnMergePhaseStarted(int index);
    void OnMergePhaseCompleted();

    SessionData* session_ = nullptr;
    bool comboInProcess_ = false;
    int coinsReward_ = 0;
    engine::tween::Tween contentTween_;
    engine::tween::Sequence rewardScaleTween_;
    engine::tween::Sequence comboScaleTween_;
};

}  // namespace game
