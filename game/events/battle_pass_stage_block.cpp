/*
 * Draws one stage's row as locked, reached or claimed, reading the pass data afresh at each
 * refresh. The panel creates the row, calls Init and then RefreshAppearance with initial true,
 * which shrinks the level marker and claim buttons to nothing. FillAndUnlock or
 * FillAndUnlockInstantly later grows them, so a button shows only when it is both switched on and
 * scaled up. Taps go back to the panel as tooltip texts, and claimed rewards fly out through the
 * reward displays.
 */
#include "game/events/battle_pass_stage_block.h"

#include <string>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "game/events/battle_pass_panel.h"
#include "game/services/audio_manager.h"
#include "game/shop/single_reward_display.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

BattlePassData& Pass() {
    return GameData::Inst().GetBattlePassData();
}

void ScaleTo(const engine::Handle<ui::Button>& button, float scale) {
    if (ui::Button* b = button.Get()) {
        // A running tween would overwrite the scale set here.
        tw::DOKill(b->transform());
        b->transform().SetLocalScale({scale, scale, 1});
    }
}

constexpr const char* kNotReached = "Play levels to unlock this reward!";
constexpr const char* kClaimed = "You already claimed this reward!";
constexpr const char* kTapClaim = "Tap \"claim\" to claim this reward!";
constexpr const char* kBuyPass = "Purchase pass to claim this reward";

}  // namespace

void BattlePassStageBlock::Init() {
    const auto tap = [this](const engine::Handle<ui::Button>& zone, bool paid,
                            const engine::Handle<ui::RectTransform>& item) {
        if (ui::Button* b = zone.Get()) {
            // The item handle is captured by copy because the listener outlives this call; the
            // stage is read at tap time, after RefreshAppearance has set it.
            b->onClick.Add([this, paid, item] {
                AudioManager::PlayClick();
                BattlePassPanel* owner = panel.Get();
                if (owner != nullptr) {
                    const engine::Vector3 at = item ? item->position() : transform().position();
                    owner->ShowTooltip(paid ? PaidTapText() : FreeTapText(), at);
                }
            });
        }
    };
    tap(tapZoneFree, false, itemFree);
    tap(tapZonePaid, true, itemPaid);
}

const char* BattlePassStageBlock::FreeTapText() const {
    if (!Pass().IsStageReached(stageIndex)) {
        return kNotReached;
    }
    return Pass().IsFreeClaimed(stageIndex) ? kClaimed : kTapClaim;
}

// The order decides the text: without the pass, an unreached stage asks for the purchase and not
// for more levels. With the pass bought, an unclaimed reward's text depends only on whether the
// stage is reached.
const char* BattlePassStageBlock::PaidTapText() const {
    const bool reached = Pass().IsStageReached(stageIndex);
    if (reached && Pass().IsPaidClaimed(stageIndex)) {
        return kClaimed;
    }
    if (!Pass().IsPassPurchased()) {
        return kBuyPass;
    }
    return reached ? kTapClaim : kNotReached;
}

// With initial true the row is reset for its entrance; with false, as after a claim or a purchase,
// no scale is touched and the buttons keep their size.
void BattlePassStageBlock::RefreshAppearance(int index, bool initial) {
    stageIndex = index;
    BattlePassData& pass = Pass();
    const auto season = pass.CurrentSeason();
    // Without a season, or with an index out of range, the reward displays keep what they had and
    // the rest still updates.
    if (season && index >= 0 && index < static_cast<int>(season->stages.size())) {
        const BattlePassStageConfig& stage = season->stages[static_cast<std::size_t>(index)];
        if (SingleRewardDisplay* free = freeReward.Get()) {
            free->SetReward(stage.freeReward);
        }
        if (SingleRewardDisplay* paid = paidReward.Get()) {
            paid->SetReward(stage.paidReward);
        }
    }
    const bool active = pass.IsStageActive(index);
    engine::SetActive(backgroundReached, active);
    engine::SetActive(backgroundNotReached, !active);
    const bool bought = pass.IsPassPurchased();
    engine::SetActive(lockedPaid, !bought);
    if (pass.IsStageReached(index)) {
        const bool freeClaimed = pass.IsFreeClaimed(index);
        const bool paidClaimed = pass.IsPaidClaimed(index);
        engine::SetActive(claimedFree, freeClaimed);
        engine::SetActive(claimFree, !freeClaimed);
        engine::SetActive(claimedPaid, paidClaimed);
        // The paid button needs the purchase as well; a later refresh switches it on once the pass
        // is bought.
        engine::SetActive(claimPaid, bought && !paidClaimed);
    } else {
        if (initial) {
            if (ui::RectTransform* item = itemFree.Get()) {
                ShowBounceScaleAnimation(*item);
            }
            if (ui::RectTransform* item = itemPaid.Get()) {
                ShowBounceScaleAnimation(*item);
            }
        }
        engine::SetActive(claimedFree, false);
        engine::SetActive(claimedPaid, false);
        engine::SetActive(claimFree, false);
        engine::SetActive(claimPaid, false);
    }
    if (initial) {
        if (ui::RectTransform* filled = LevelFilled.Get()) {
            filled->SetLocalScale({0, 0, 1});
        }
        // On a reached stage the buttons may already be switched on, but they stay at zero size
        // until the panel's animation gets to this row.
        ScaleTo(claimFree, 0);
        ScaleTo(claimPaid, 0);
    }
    if (ui::Text* number = levelNumber.Get()) {
        number->SetText(look::Bold(std::to_string(index + 1)));
    }
}

void BattlePassStageBlock::FillAndUnlockInstantly() {
    if (ui::Image* path = FillingPath.Get()) {
        path->SetFillAmount(1);
    }
    if (ui::RectTransform* filled = LevelFilled.Get()) {
        filled->SetLocalScale({1, 1, 1});
    }
    // Scaled even while switched off: the paid button of a reached stage then needs only SetActive
    // after the purchase to appear at full size.
    ScaleTo(claimFree, 1);
    ScaleTo(claimPaid, 1);
}

void BattlePassStageBlock::FillAndUnlock() {
    if (ui::Image* path = FillingPath.Get()) {
        tw::To(
            *path, [](ui::Image& i) { return i.fillAmount(); },
            [](ui::Image& i, float v) { i.SetFillAmount(v); }, 1.0f, 0.4f)
            .SetEase(tw::Ease::InOutSine);
    }
    // Empty handles become null entries and are skipped, so a row may lack some of these parts.
    for (engine::Transform* t :
         {LevelFilled ? static_cast<engine::Transform*>(LevelFilled.Get()) : nullptr,
          claimFree ? &claimFree->transform() : nullptr, claimPaid ? &claimPaid->transform() : nullptr}) {
        if (t != nullptr) {
            tw::DOKill(*t);
            tw::DOScale(*t, 1.0f, 0.4f).SetEase(tw::Ease::OutBack);
        }
    }
    if (ui::RectTransform* pop = popEffect.Get()) {
        // The burst: a ring that grows and fades.
        pop->gameObject().SetActive(true);
        pop->SetLocalScale({0.4f, 0.4f, 1});
        tw::DOKill(*pop);
        engine::GameObject* object = &pop->gameObject();
        // Switched off at the end, or the burst would stay active at its last size.
        tw::DOScale(*pop, 1.6f, 0.45f).SetEase(tw::Ease::OutQuad).OnComplete([object] {
            object->SetActive(false);
        });
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWidgetPump();
    }
    tw::DOPunchScale(transform(), {0.1f, 0.1f, 0}, 0.2f, 10, 1);
}

// The random duration lets rows that appear together settle at slightly different moments.
void BattlePassStageBlock::ShowBounceScaleAnimation(engine::Transform& item) {
    tw::DOKill(item);
    item.SetLocalScale({0, 0, 1});
    tw::DOScale(item, 1.0f, engine::Random::Range(0.4f, 0.6f)).SetEase(tw::Ease::OutBack);
}

// Only shows a reward; the panel calls for it after the claim has succeeded. The targets are set
// before the flight starts, and without a display just the sound plays.
void BattlePassStageBlock::Fly(SingleRewardDisplay* display, engine::Handle<ui::RectTransform> bottomTarget,
                               engine::Handle<ui::RectTransform> flyContainer) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayContentRewardPanelOpen();
    }
    if (display != nullptr) {
        display->SetTargets(std::move(bottomTarget), std::move(flyContainer));
        display->Fly({});
    }
}

void BattlePassStageBlock::FlyFreeReward(engine::Handle<ui::RectTransform> bottomTarget,
                                         engine::Handle<ui::RectTransform> flyContainer) {
    Fly(freeReward.Get(), std::move(bottomTarget), std::move(flyContainer));
}

void BattlePassStageBlock::FlyPaidReward(engine::Handle<ui::RectTransform> bottomTarget,
                                         engine::Handle<ui::RectTransform> flyContainer) {
    Fly(paidReward.Get(), std::move(bottomTarget), std::move(flyContainer));
}

}  // namespace game
