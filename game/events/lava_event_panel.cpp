/*
 * Draws the lava event map and plays its win and fail sequences. Show opens it for browsing, while
 * Process turns a pending win or fail flag into a coroutine. Both paths go through
 * UpdateAppearance, which picks the map of five or seven levels and sets islands, paths and pin;
 * the animations then build on that picture. Each sequence ends in CloseNow, which stops
 * coroutines, hides the object and runs the close callback. A gift goes to presentReward, and the
 * panel counts as processing until that reports back, even when it is already hidden.
 */
#include "game/events/lava_event_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "game/events/lava_event_util.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/look.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/reward_display.h"
#include "game/state/game_data.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector3;

namespace {

// Size of the pin on all axes; FacePin negates it on x to mirror the pin.
constexpr float kPinScale = 1.4f;

LavaEventData& Data() {
    return GameData::Inst().GetLavaEventData();
}

AudioManager* Audio() {
    return AudioManager::Instance();
}

// Tweens the fill amount from its current value; the caller adds the easing.
tw::Tween FillTo(ui::Image& image, float to, float duration) {
    return tw::To(
        image, [](ui::Image& i) { return i.fillAmount(); }, [](ui::Image& i, float v) { i.SetFillAmount(v); },
        to, duration);
}

}  // namespace

// ------------------------------------------------------------------------------------- island

void LavaEventPanelIsland::SetCompleted(bool completed) {
    completed_ = completed;
    if (ui::Image* f = frozen.Get()) {
        // Running scale tweens are stopped first, or they would overwrite the reset scale. The
        // reset itself matters because CompleteWithAnimation leaves the frozen image at 1.3.
        tw::DOKill(f->transform());
        f->transform().SetLocalScale({1, 1, 1});
        f->gameObject().SetActive(!completed);
    }
    if (ui::Image* t = thawed.Get()) {
        tw::DOKill(t->transform());
        t->transform().SetLocalScale({1, 1, 1});
        t->gameObject().SetActive(completed);
    }
}

void LavaEventPanelIsland::CompleteWithAnimation() {
    // The flag changes at once, while the images take longer: the frozen one swells to 1.3 for
    // 0.25 seconds and is then switched off, with the thawed one scaling in meanwhile.
    completed_ = true;
    if (ui::Image* t = thawed.Get()) {
        t->gameObject().SetActive(true);
        event_views::ScaleIn(t->transform(), 0.6f, 0.4f);
    }
    if (ui::Image* f = frozen.Get()) {
        engine::GameObject* object = &f->gameObject();
        tw::DOScale(f->transform(), 1.3f, 0.25f).SetEase(tw::Ease::OutQuad).OnComplete([object] {
            object->SetActive(false);
        });
    }
}

void LavaEventPanelIsland::SetRewards(const std::optional<RewardRemoteConfig>& reward) {
    ui::RectTransform* tooltip = rewardTooltip.Get();
    if (tooltip == nullptr) {
        return;
    }
    // A hide still under way would go on shrinking the tooltip and switch it off at its end, even
    // after a new reward was set.
    tw::DOKill(*tooltip);
    if (!reward) {
        tooltip->gameObject().SetActive(false);
        return;
    }
    tooltip->gameObject().SetActive(true);
    tooltip->SetLocalScale({1, 1, 1});
    if (RewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(*reward);
    }
}

void LavaEventPanelIsland::HideRewardsTooltip() {
    ui::RectTransform* tooltip = rewardTooltip.Get();
    // A hidden tooltip has nothing to shrink, so repeated calls after the hide has ended do
    // nothing.
    if (tooltip == nullptr || !tooltip->gameObject().activeSelf()) {
        return;
    }
    engine::GameObject* object = &tooltip->gameObject();
    tw::DOScale(*tooltip, 0.0f, 0.3f).SetEase(tw::Ease::OutSine).OnComplete([object] {
        object->SetActive(false);
    });
}

bool LavaEventPanelIsland::IsTooltipShown() const {
    return rewardTooltip && rewardTooltip->gameObject().activeSelf();
}

Vector3 LavaEventPanelIsland::GetPinPlace() const {
    // Without a pin place of its own the island offers its own position.
    return pinPlace ? pinPlace->position() : transform().position();
}

void LavaEventPanelIsland::AnimateAppearance() {
    event_views::ScaleIn(transform(), 0, 0.4f);
    if (ui::RectTransform* tooltip = rewardTooltip.Get()) {
        event_views::ScaleIn(*tooltip, 0, 0.4f);
    }
}

// -------------------------------------------------------------------------------------- panel

void LavaEventPanel::Init() {
    if (ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    if (ui::Button* playNow = playButton.Get()) {
        playNow->onClick.Add([this] { Play(); });
    }
    if (ui::Button* tap = giftTapArea.Get()) {
        // The tap only sets a flag, which WinAnimation polls while it waits for the gift to be
        // opened.
        tap->onClick.Add([this] { tapped_ = true; });
    }
    if (ui::CanvasGroup* gifts = giftPanel.Get()) {
        gifts->gameObject().SetActive(false);
    }
    event_views::PlayOnGiftBurst(giftEventReceiver.Get(), finalGiftOpenParticles);
    gameObject().SetActive(false);
}

void LavaEventPanel::Open() {
    gameObject().SetActive(true);
    // The closing fades of both animations leave the group at alpha 0, so a reopened panel would
    // be invisible without this.
    event_views::GroupOf(gameObject()).alpha = 1;
    ticker_.Expire();
}

void LavaEventPanel::CloseNow() {
    // Both animations also call this on themselves, after their last co_await. Keep it that way: a
    // wait placed after the call would belong to a stopped routine.
    StopAllCoroutines();
    // A routine stopped halfway never reaches its own resets, so the flags are cleared here.
    animating_ = false;
    waitingForTap_ = false;
    gameObject().SetActive(false);
    onClose_.Run();
}

void LavaEventPanel::Update() {
    if (!ticker_.Tick(engine::Time::deltaTime())) {
        return;
    }
    const engine::TimeSpan left = LavaEventUtil::GetRemainingTime();
    // Exactly zero is still drawn as time left; the panel closes when the value turns negative.
    if (left < engine::TimeSpan::Zero) {
        CloseNow();
        return;
    }
    if (ui::Text* timer = timerText.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(left)));
    }
}

bool LavaEventPanel::ShouldBeProcessed(bool /*isSessionStart*/) {
    return LavaEventUtil::ShowLevelCompleteAnimation || LavaEventUtil::ShowFailAnimation;
}

void LavaEventPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    if (LavaEventUtil::ShowLevelCompleteAnimation) {
        // Cleared before the routine starts, so one win is played once. If a fail is flagged as
        // well, its flag stays set for a later call.
        LavaEventUtil::ShowLevelCompleteAnimation = false;
        Open();
        // The routine takes the gift by value and so keeps its own copy, whatever happens to
        // PendingGift during the waits.
        StartCoroutine(WinAnimation(LavaEventUtil::PendingGift, std::move(onComplete)));
    } else if (LavaEventUtil::ShowFailAnimation) {
        LavaEventUtil::ShowFailAnimation = false;
        Open();
        StartCoroutine(FailAnimation(std::move(onComplete)));
    } else if (onComplete) {
        // With nothing to play, the caller is still told at once, so a queue waiting on this step
        // can go on.
        onComplete();
    }
}

void LavaEventPanel::Show(std::function<void()> onClose) {
    onClose_ = event_views::OnceCallback(std::move(onClose));
    Open();
    if (ui::RectTransform* container = scaleContainer.Get()) {
        event_views::ScaleIn(*container, 0.3f, 0.4f);
    }
    // The animations switch these controls off, so each normal opening has to switch them on
    // again.
    engine::SetActive(closeButton, true);
    engine::SetActive(playButton, true);
    engine::SetActive(timerGroup, true);
    if (AudioManager* audio = Audio()) {
        audio->PlayLavaEventPanelOpen();
        audio->PlayLavaEventGiftJump();
    }
    UpdateAppearance(0);
    if (ui::CanvasGroup* gifts = giftPanel.Get()) {
        gifts->gameObject().SetActive(false);
    }
    ResetFinalGift();
    // A full chain still running (its last win was not settled): settle it now and show it.
    int length = 0;
    if (LavaEventUtil::GetCurrentChain(length) && Data().HasChainSelected() &&
        Data().LevelsCompleted() == length) {
        // Going one step back, from 7 of 7 to 6, lets LevelCompleted treat the last level as a new
        // win. Process then plays whatever that call has flagged.
        Data().SetCurrentLevelsCompleted(length - 1);
        LavaEventUtil::LevelCompleted();
        Process(nullptr, false);
    }
}

// Undoes what the final win does to the gift: it was moved under another parent and shrunk to 0,
// as were its tooltip and the tap text. Without both the gift and its home container nothing is
// reset.
void LavaEventPanel::ResetFinalGift() {
    ui::RectTransform* gift = finalGift.Get();
    ui::RectTransform* home = giftContainer.Get();
    if (gift == nullptr || home == nullptr) {
        return;
    }
    tw::DOKill(*gift);
    // Rebinding comes before the transform writes below, so that those have the last word.
    if (engine::Animator* animator = finalGiftAnimator.Get()) {
        animator->Rebind();
    }
    if (gift->parent() != home) {
        gift->SetParent(home, false);
    }
    gift->SetAnchoredPosition({0, 0});
    gift->SetLocalScale({1, 1, 1});
    gift->SetLocalEulerAngles({0, 0, 0});
    if (ui::RectTransform* tooltip = finalRewardsTooltip.Get()) {
        tooltip->SetLocalScale({1, 1, 1});
    }
    if (ui::Text* tap = giftTapToOpenText.Get()) {
        tap->transform().SetLocalScale({1, 1, 1});
    }
}

// The argument is the number of levels to hold back. WinAnimation passes 1 to show the map as it
// was before the win, and the other callers pass 0.
void LavaEventPanel::UpdateAppearance(int completedMinusOne) {
    int length = 0;
    const std::optional<LavaEventRewardChain> chain = LavaEventUtil::GetCurrentChain(length);
    int completed = Data().LevelsCompleted();
    // Once the run has ended its stored count is gone, so the length comes from the flag and the
    // progress from LastLevelsCompleted.
    if (!Data().HasChainSelected()) {
        length = Data().SelectedChainLevelsCount();
        completed = LavaEventUtil::LastLevelsCompleted;
    }
    // With 3 levels completed, 1 held back and a length of 5, shown is 2: the text reads "2/5",
    // and the first two islands and paths are drawn as done. The clamp keeps it between 0 and the
    // length.
    const int shown = std::clamp(completed - completedMinusOne, 0, length);
    if (ui::Text* levels = levelsText.Get()) {
        levels->SetText(look::Bold(fmt::format("{0}/{1}", shown, length)));
    }
    if (length != 7 && length != 5) {
        engine::Debug::LogError("Unexpected number of levels in lava event: " + std::to_string(length));
    }
    // A length other than 5 falls back to the map of seven, so the pointer is set whenever this
    // method returns.
    currentVariant_ = length == 5 ? &variant5 : &variant7;
    engine::SetActive(variant5.VariantRoot, currentVariant_ == &variant5);
    engine::SetActive(variant7.VariantRoot, currentVariant_ == &variant7);
    LavaEventMapVariant& map = *currentVariant_;
    for (int i = 0; i < static_cast<int>(map.Islands.size()); ++i) {
        if (LavaEventPanelIsland* island = map.Islands[static_cast<std::size_t>(i)].Get()) {
            island->SetCompleted(i < shown);
            // Clears tooltips from an earlier drawing; the reward loop below brings back those
            // still to be won.
            island->SetRewards(std::nullopt);
        }
    }
    for (int i = 0; i < static_cast<int>(map.Paths.size()); ++i) {
        if (ui::Image* path = map.Paths[static_cast<std::size_t>(i)].Get()) {
            tw::DOKill(*path);
            path->SetFillAmount(i < shown ? 1.0f : 0.0f);
        }
    }
    if (chain && !chain->rewardLevels.empty()) {
        // Steps count from 1 and the last one is left out, as its reward is shown on the final
        // gift. With reward levels 2, 4 and 7 and shown at 2, island index 3 gets a tooltip, step
        // 2 is already passed, and 7 belongs to the gift.
        for (std::size_t j = 0; j + 1 < chain->rewardLevels.size() && j < chain->rewards.size(); ++j) {
            const int step = chain->rewardLevels[j];
            if (shown < step && step >= 1 && step <= static_cast<int>(map.Islands.size())) {
                if (LavaEventPanelIsland* island = map.Islands[static_cast<std::size_t>(step - 1)].Get()) {
                    island->SetRewards(chain->rewards[j]);
                }
            }
        }
        if (RewardDisplay* final = finalRewardsDisplay.Get()) {
            final->SetReward(chain->rewards[std::min(chain->rewardLevels.size(), chain->rewards.size()) - 1]);
        }
    }
    if (ui::RectTransform* pin = playerPin.Get()) {
        tw::DOKill(*pin);
        // The pin must be placed before FacePin, which compares the next island with the pin's
        // position. FacePin also restores the scale that the fall animation has shrunk to 0.
        pin->SetPosition(PinPlace(shown));
        FacePin(shown);
    }
}

// Gives the world position for a number of completed levels: 0 is the starting island, 3 is the
// island at index 2, and a number past the end stays on the last island. Missing pieces fall back
// to the panel's own position.
Vector3 LavaEventPanel::PinPlace(int shown) const {
    const LavaEventMapVariant* map = currentVariant_;
    if (map == nullptr) {
        return transform().position();
    }
    if (shown <= 0 || map->Islands.empty()) {
        return map->IslandZero ? map->IslandZero->position() : transform().position();
    }
    const std::size_t at = std::min(static_cast<std::size_t>(shown - 1), map->Islands.size() - 1);
    const LavaEventPanelIsland* island = map->Islands[at].Get();
    return island != nullptr ? island->GetPinPlace() : transform().position();
}

void LavaEventPanel::FacePin(int shown) {
    ui::RectTransform* pin = playerPin.Get();
    if (pin == nullptr || currentVariant_ == nullptr) {
        return;
    }
    float facing = kPinScale;
    // The completed count is also the index of the next island: after 2 levels the pin looks
    // towards index 2, the third. On the last island there is no next one, so the pin keeps the
    // unmirrored scale.
    if (shown >= 0 && shown < static_cast<int>(currentVariant_->Islands.size())) {
        if (const LavaEventPanelIsland* next =
                currentVariant_->Islands[static_cast<std::size_t>(shown)].Get()) {
            facing = next->GetPinPlace().x < pin->position().x ? -kPinScale : kPinScale;
        }
    }
    pin->SetLocalScale({facing, kPinScale, kPinScale});
}

// Plays one won level: the path fills, the pin jumps, the island thaws and the counter goes up. A
// gift follows if there is one, and for the last level the player first has to tap it open.
engine::Routine LavaEventPanel::WinAnimation(std::optional<RewardRemoteConfig> gift,
                                             std::function<void()> onComplete) {
    animating_ = true;
    // Records that onComplete was moved into HandOverGift, so the end of the routine does not call
    // it too.
    bool handedOver = false;
    engine::SetActive(closeButton, false);
    engine::SetActive(playButton, false);
    engine::SetActive(timerGroup, true);
    UpdateAppearance(1);
    if (ui::RectTransform* container = scaleContainer.Get()) {
        co_await tw::WaitForCompletion(event_views::ScaleIn(*container, 0.3f, 0.4f));
    }
    co_await engine::WaitForSeconds(0.5);

    int length = 0;
    (void)LavaEventUtil::GetCurrentChain(length);
    // A win with no chain selected means that the run was already closed, so this was its last
    // level.
    const bool final = !Data().HasChainSelected();
    if (final) {
        length = Data().SelectedChainLevelsCount();
    }
    // Index of the path and island to animate. With 3 levels now completed it is 2; for the last
    // level of a chain of seven it is 6.
    const int before = std::max(0, final ? length - 1 : Data().LevelsCompleted() - 1);
    // Relies on UpdateAppearance above having chosen the variant.
    LavaEventMapVariant& map = *currentVariant_;
    if (before < static_cast<int>(map.Paths.size())) {
        if (ui::Image* path = map.Paths[static_cast<std::size_t>(before)].Get()) {
            FillTo(*path, 1.0f, 0.3f).SetEase(tw::Ease::InOutSine);
        }
    }
    co_await engine::WaitForSeconds(0.15);

    LavaEventPanelIsland* island = before < static_cast<int>(map.Islands.size())
                                       ? map.Islands[static_cast<std::size_t>(before)].Get()
                                       : nullptr;
    if (AudioManager* audio = Audio()) {
        audio->PlayLavaEventBlompJump();
    }
    if (ui::RectTransform* pin = playerPin.Get(); pin != nullptr && island != nullptr) {
        tw::DOMove(*pin, island->GetPinPlace(), BlompWinDuration)
            .SetDelay(BlompWinDelay)
            .SetEase(tw::Ease::InOutSine);
        // The jump: the body hops up and back over the move.
        if (pin->childCount() > 0) {
            // The hop goes to the child because the pin itself is being moved, and two tweens on
            // one position would overwrite each other.
            tw::DOPunchPosition(pin->GetChild(0), {0, 60, 0}, BlompWinDuration, 1, 0).SetDelay(BlompWinDelay);
        }
    }
    co_await engine::WaitForSeconds(0.3);

    if (island != nullptr) {
        island->CompleteWithAnimation();
    }
    if (!final) {
        if (AudioManager* audio = Audio()) {
            audio->PlayIceBreak();
        }
    }
    co_await engine::WaitForSeconds(0.3);

    if (ui::Text* levels = levelsText.Get()) {
        // Brings the held-back count up to date: after "2/5" from UpdateAppearance this writes
        // "3/5".
        levels->SetText(look::Bold(fmt::format("{0}/{1}", before + 1, length)));
        event_views::ScaleIn(levels->transform(), 0.8f, 0.5f);
    }
    co_await engine::WaitForSeconds(1.0);

    if (gift) {
        if (island != nullptr) {
            island->HideRewardsTooltip();
        }
        if (!final) {
            handedOver = true;
            HandOverGift(*gift, std::move(onComplete));
        } else {
            if (AudioManager* audio = Audio()) {
                audio->PlayLavaEventCompleted();
            }
            event_views::TriggerGift(finalGiftAnimator, event_views::GiftAnimation::MoveToCenter);
            ui::RectTransform* box = finalGift.Get();
            ui::RectTransform* front = frontOrderHolder.Get();
            if (box != nullptr && front != nullptr) {
                // The gift keeps its place on screen while changing parent, so the move to local
                // zero below starts from where it stood.
                box->SetParent(front, true);
                tw::DOScale(*box, 1.2f, 0.5f);
            }
            if (ui::RectTransform* tooltip = finalRewardsTooltip.Get()) {
                tw::DOScale(*tooltip, 0.0f, 0.3f).SetEase(tw::Ease::InQuad);
            }
            if (ui::CanvasGroup* gifts = giftPanel.Get()) {
                gifts->gameObject().SetActive(true);
                // Set to 0 before the fade, or the gift panel would appear at full strength for a
                // moment.
                gifts->alpha = 0;
                event_views::FadeGroup(*gifts, 1.0f, 0.5f);
            }
            if (box != nullptr) {
                co_await tw::WaitForCompletion(
                    tw::DOLocalMove(*box, {0, 0, 0}, 0.5f).SetEase(tw::Ease::OutBack));
            }
            // Forgets taps made before this point, so the gift waits for a fresh one.
            tapped_ = false;
            waitingForTap_ = true;
            co_await engine::WaitUntil([this] { return tapped_; });
            waitingForTap_ = false;
            AudioManager::PlayClick();
            if (ui::Text* tap = giftTapToOpenText.Get()) {
                tw::DOScale(tap->transform(), 0.0f, 0.3f).SetEase(tw::Ease::InQuad);
            }
            event_views::TriggerGift(finalGiftAnimator, event_views::GiftAnimation::Open);
            if (box != nullptr) {
                // The gift's opening: a shake, then it bursts.
                tw::DOShakeScale(*box, 1.2f, 0.25f, 12);
                // The delay leaves room for the shake before the gift shrinks away.
                tw::DOScale(*box, 0.0f, 0.3f).SetDelay(GiftBurstAt).SetEase(tw::Ease::InBack);
            }
            if (AudioManager* audio = Audio()) {
                audio->PlayLavaEventGiftOpened();
            }
            co_await engine::WaitForSeconds(2.8);
            handedOver = true;
            // The reward is handed over while the gift panel is still fading; the routine does not
            // wait for it to be collected.
            HandOverGift(*gift, std::move(onComplete));
            if (ui::CanvasGroup* gifts = giftPanel.Get()) {
                engine::GameObject* object = &gifts->gameObject();
                event_views::FadeGroup(*gifts, 0.0f, 0.5f).SetEase(tw::Ease::OutQuad).OnComplete([object] {
                    object->SetActive(false);
                });
            }
        }
    }

    // Cleared only now that the sequence is done, so a later win does not present the same gift
    // again.
    LavaEventUtil::PendingGift.reset();
    LavaEventUtil::LastSelectedChain = -1;
    if (onWinAnimationEnd) {
        onWinAnimationEnd();
    }
    if (ui::RectTransform* container = scaleContainer.Get()) {
        tw::DOScale(*container, 0.5f, 0.3f).SetEase(tw::Ease::InQuad);
    }
    // The scale above takes the same 0.3 seconds, so waiting for the fade covers both.
    co_await tw::WaitForCompletion(
        event_views::FadeGroup(event_views::GroupOf(gameObject()), 0.0f, 0.3f).SetEase(tw::Ease::InQuad));
    animating_ = false;
    CloseNow();
    // Reached without a gift; otherwise HandOverGift has already taken over the callback.
    if (!handedOver && onComplete) {
        onComplete();
    }
}

engine::Routine LavaEventPanel::FailAnimation(std::function<void()> onComplete) {
    animating_ = true;
    engine::SetActive(closeButton, false);
    engine::SetActive(playButton, false);
    engine::SetActive(timerGroup, false);
    // Nothing is held back: the pin starts on the last island reached, and the fall leads on from
    // there.
    UpdateAppearance(0);
    if (ui::RectTransform* container = scaleContainer.Get()) {
        co_await tw::WaitForCompletion(event_views::ScaleIn(*container, 0.3f, 0.4f));
    }
    co_await engine::WaitForSecondsRealtime(0.4);

    ui::RectTransform* pin = playerPin.Get();
    const LavaEventMapVariant& map = *currentVariant_;
    if (pin != nullptr && !map.Islands.empty()) {
        // The island the player failed to reach: with 2 levels completed it is index 2, the third.
        // The limits keep a negative or too large count on the map.
        const std::size_t at =
            std::min(static_cast<std::size_t>(std::max(LavaEventUtil::LastLevelsCompleted, 0)),
                     map.Islands.size() - 1);
        if (const LavaEventPanelIsland* island = map.Islands[at].Get()) {
            const Vector3 from = pin->position();
            const Vector3 target = island->GetPinPlace();
            const Vector3 along = (target - from).Normalized();
            // The pin overshoots the island along its line of travel. The offset is multiplied by
            // the panel's world scale, so the overshoot grows and shrinks with the panel.
            tw::DOMove(*pin, target + along * (BlompFailOffset * transform().lossyScale().x),
                       BlompFailDuration)
                .SetDelay(BlompFailDelay)
                .SetEase(tw::Ease::InOutSine);
            // The fall: it sinks into the lava.
            tw::DOScale(*pin, 0.0f, 0.5f)
                .SetDelay(BlompFailDelay + BlompFailDuration)
                .SetEase(tw::Ease::InBack);
        }
    }
    if (AudioManager* audio = Audio()) {
        audio->PlayLavaEventBlompFall();
    }
    co_await engine::WaitForSecondsRealtime(2.2);

    if (ui::RectTransform* container = scaleContainer.Get()) {
        tw::DOScale(*container, 0.5f, 0.3f).SetEase(tw::Ease::InQuad);
    }
    co_await tw::WaitForCompletion(
        event_views::FadeGroup(event_views::GroupOf(gameObject()), 0.0f, 0.3f).SetEase(tw::Ease::InQuad));
    animating_ = false;
    CloseNow();
    // Called after CloseNow, so whatever comes next starts with this panel already hidden.
    if (onComplete) {
        onComplete();
    }
}

void LavaEventPanel::HandOverGift(const RewardRemoteConfig& gift, std::function<void()> onComplete) {
    // Without a presenter the flow carries on at once, and awaitingReward_ is never set.
    if (!presentReward) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Set before the call, because a presenter that finishes immediately would otherwise clear the
    // flag first and leave it stuck on.
    awaitingReward_ = true;
    // The callback can come after the panel is gone, so it holds a handle and not this; onComplete
    // runs either way.
    engine::Handle<LavaEventPanel> self(this);
    presentReward(gift, [self, onComplete = std::move(onComplete)] {
        if (LavaEventPanel* panel = self.Get()) {
            panel->awaitingReward_ = false;
        }
        if (onComplete) {
            onComplete();
        }
    });
}

bool LavaEventPanel::IsProcessing() const {
    // WinAnimation closes the panel without waiting for the reward, so being hidden does not yet
    // mean being finished.
    return IsShown() || awaitingReward_;
}

void LavaEventPanel::Play() {
    // An assigned play callback replaces the lobby's own play action, which is used only as the
    // fallback.
    if (play) {
        play();
    } else if (LobbyManager* lobby = LobbyManager::Instance()) {
        if (LobbyMainPanel* main = lobby->GetUiManager().GetMainPanel()) {
            main->PlayClicked();
        }
    }
}

void LavaEventPanel::Hide() {
    AudioManager::PlayClick();
    CloseNow();
}

void LavaEventPanel::OpenAnimate() {
    // No variant is chosen until UpdateAppearance has run, so an earlier call does nothing.
    if (currentVariant_ == nullptr) {
        return;
    }
    for (const auto& island : currentVariant_->Islands) {
        if (LavaEventPanelIsland* i = island.Get()) {
            i->AnimateAppearance();
        }
    }
}

}  // namespace game
