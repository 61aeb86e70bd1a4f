/*
 * Shows a growing multiplier while a turn's merge phases follow one another, and pays coins when
 * they end. Init subscribes to the session's two phase events; the first counted phase opens the
 * widget and later ones only update its labels. Completion books the coins at once, then plays a
 * sequence that flies them to the counter and shrinks the widget away. comboInProcess_ links the
 * two handlers: without a counted phase, completion pays nothing.
 */
#include "game/level_ui/combo_widget.h"

#include <string>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/board/session_data.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/shop/currency_counter.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"
#include "game/ui/tween_utils.h"

namespace game {

namespace tw = engine::tween;

void ComboWidget::Init(SessionData& session) {
    session_ = &session;
    // The session outlives nothing here: a listener of a widget already gone does nothing.
    engine::Handle<ComboWidget> self(this);
    session.MergePhaseStarted.Add([self](int index) {
        if (ComboWidget* widget = self.Get()) {
            widget->OnMergePhaseStarted(index);
        }
    });
    session.MergePhaseCompleted.Add([self] {
        if (ComboWidget* widget = self.Get()) {
            widget->OnMergePhaseCompleted();
        }
    });
    if (content) {
        content->SetLocalScale({0, 0, 1});
        // Shrunk to nothing it would still leave a speck on screen.
        content->gameObject().SetActive(false);
    }
}

void ComboWidget::OnMergePhaseStarted(int index) {
    // Indices count from zero, so phases 0 and 1 pass without a combo and 2 is the first that
    // counts.
    if (index < StartingMergePhaseIndexForCombo || session_ == nullptr || session_->SuppressCombo) {
        return;
    }
    if (!comboInProcess_) {
        comboInProcess_ = true;
        // The last turn's payout sequence may still be shrinking the same content; it ends here so
        // that two tweens do not fight over one scale.
        contentTween_.Kill(true);
        if (engine::ui::RectTransform* offset = contentOffset.Get()) {
            // Placed 150 below its resting height; the move joined to the sequence brings it up
            // while the content grows.
            offset->SetAnchoredPosition({offset->anchoredPosition().x, -150});
        }
        if (engine::ui::RectTransform* c = content.Get()) {
            c->gameObject().SetActive(true);
            auto appear = tw::MakeSequence();
            appear.Append(tw::DOScale(*c, 1.0f, 0.3f).SetEase(tw::Ease::OutBack));
            if (engine::ui::RectTransform* offset = contentOffset.Get()) {
                appear.Join(tw::DOLocalMoveY(*offset, 0, 0.35f));
            }
            appear.SetLink(gameObject());
            contentTween_ = appear;
        }
    }
    // Overwritten by each phase, not summed: index 2 shows x3 and pays 1, index 4 shows x5 and
    // pays 3.
    coinsReward_ = index - 1;
    if (labelComboValue) {
        labelComboValue->SetText(look::Bold("x" + std::to_string(index + 1)));
    }
    if (labelCoinsAmount) {
        labelCoinsAmount->SetText(look::Bold(std::to_string(coinsReward_)));
    }
    // The next phase can start before the last bounce is over, so the old bounces go before new
    // ones take the same targets.
    rewardScaleTween_.Kill();
    comboScaleTween_.Kill();
    if (coinsGroup) {
        rewardScaleTween_ = TweenUtils::DoBounceScale(*coinsGroup.Get(), 1.3f, 0.35f);
    }
    if (labelComboValue) {
        comboScaleTween_ = TweenUtils::DoBounceScale(labelComboValue->transform(), 1.3f, 0.25f);
    }
}

void ComboWidget::OnMergePhaseCompleted() {
    if (comboInProcess_) {
        contentTween_.Kill(true);
        const int reward = coinsReward_;
        // Booked before the animation, so a missing counter costs the player the flight of the
        // coins but not the coins.
        GameData::Inst().ChangeCoins(reward, CoinsSource);
        engine::Handle<ComboWidget> self(this);
        auto pay = tw::MakeSequence();
        // The reward is captured by value, since a new combo could change coinsReward_ before the
        // 0.2 seconds are over.
        pay.AppendInterval(0.2f).AppendCallback([self, reward] {
            ComboWidget* widget = self.Get();
            GameManager* manager = GameManager::Instance();
            UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
            CurrencyCounter* counter = ui != nullptr ? ui->GetCoinsCounter() : nullptr;
            if (widget != nullptr && counter != nullptr) {
                widget->StartCoroutine(counter->TweenCollect(widget->iconCoin, reward, 0.65f, 1));
            }
        });
        pay.AppendInterval(0.2f);
        if (engine::ui::RectTransform* c = content.Get()) {
            pay.Append(tw::DOScale(*c, 0.0f, 0.3f).SetEase(tw::Ease::InBack));
            pay.AppendCallback([self] {
                // Runs about 0.7 seconds after completion (0.2 + 0.2 + 0.3); a combo begun
                // meanwhile has set the flag again and needs the content active.
                if (ComboWidget* widget = self.Get(); widget != nullptr && !widget->comboInProcess_) {
                    if (engine::ui::RectTransform* shown = widget->content.Get()) {
                        shown->gameObject().SetActive(false);
                    }
                }
            });
        }
        pay.SetLink(gameObject());
        contentTween_ = pay;
    }
    comboInProcess_ = false;
}

}  // namespace game
