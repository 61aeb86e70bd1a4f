/*
 * Runs the battle pass screen: Show builds fresh rows from the season and starts ShowAnimation,
 * which replays the climb from the saved level count to the present one. Claims go to
 * BattlePassData first, and a reward flies only when the data accepts the claim. Update runs
 * beside the animation, closing the tooltip on input and hiding the panel once the pass stops
 * running. stageBlocks_ is kept in stage order, so a stage number is also its row's index.
 */
#include "game/events/battle_pass_panel.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/battle_pass_buy_popup.h"
#include "game/events/battle_pass_stage_block.h"
#include "game/services/audio_manager.h"
#include "game/shop/lives_widget.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

BattlePassData& Pass() {
    return GameData::Inst().GetBattlePassData();
}

bool PassRuns(BattlePassState state) {
    return state == BattlePassState::Active || state == BattlePassState::Completed;
}

tw::Tween FadeText(ui::Text& text, float to, float duration) {
    return tw::To(
        text, [](ui::Text& t) { return t.color().a; }, [](ui::Text& t, float a) { t.SetAlpha(a); }, to,
        duration);
}

}  // namespace

void BattlePassPanel::Init() {
    if (ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] {
            AudioManager::PlayClick();
            Hide();
        });
    }
    if (ui::Button* open = openBuyPopup.Get()) {
        open->onClick.Add([this] {
            AudioManager::PlayClick();
            if (BattlePassBuyPopup* popup = buyPopup.Get()) {
                popup->Show();
            }
        });
    }
    event_views::ListenWhileAlive(Pass().OnPassPurchased, *this, [this] { OnPassPurchased(); });
    // The tooltip is hidden by a zero scale rather than by deactivating it, and HideTooltip reads
    // that scale to tell whether there is anything to close.
    if (ui::RectTransform* tip = tooltip.Get()) {
        tip->SetLocalScale({0, 0, 1});
    }
    gameObject().SetActive(false);
}

void BattlePassPanel::OnDestroy() {
    // The pass's event drops the listener at its next raise (ListenWhileAlive).
}

// Gives 1 for the first stages and falls to 0 for the last. With 30 stages, stage 10 gives 6.5 /
// 26.5 = 0.245 and so 0.755, while stages 0 to 3 come out negative and clamp to 1. A stage equal
// to the count, meaning all are reached, gives 0.
float BattlePassPanel::GetNormalizedScrollPos(int stage, int totalStages) {
    const float x = (static_cast<float>(stage) + 1 - 4.5f) / (static_cast<float>(totalStages) + 1 - 4.5f);
    return 1 - std::clamp(x, 0.0f, 1.0f);
}

void BattlePassPanel::ScrollTo(float specPosition) {
    // Our scroll's 0 is the bottom, where the first stage stands.
    if (ui::ScrollRect* scroll = stagesScroll.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1 - specPosition);
    }
}

// Serves both as the purchase listener and as Show's way to bring the buy block up to date. Rows
// are refreshed with initial false, which leaves their scales alone, so buttons already unlocked
// stay visible.
void BattlePassPanel::OnPassPurchased() {
    const bool bought = Pass().IsPassPurchased();
    if (engine::GameObject* block = buyBlock.Get()) {
        block->SetActive(!bought);
    }
    if (BattlePassBuyPopup* popup = buyPopup.Get(); bought && popup != nullptr && popup->IsShown()) {
        popup->Close();
    }
    for (const auto& row : stageBlocks_) {
        if (BattlePassStageBlock* block = row.Get()) {
            block->RefreshAppearance(block->stageIndex, false);
        }
    }
}

void BattlePassPanel::Show() {
    BattlePassData& pass = Pass();
    const auto season = pass.CurrentSeason();
    if (!PassRuns(pass.GetState()) || !season) {
        return;
    }
    gameObject().SetActive(true);
    ticker_.Expire();
    if (BattlePassBuyPopup* popup = buyPopup.Get()) {
        popup->gameObject().SetActive(false);
    }
    OnPassPurchased();
    for (const auto& row : stageBlocks_) {
        if (BattlePassStageBlock* block = row.Get()) {
            engine().DestroyImmediate(block->gameObject());
        }
    }
    stageBlocks_.clear();
    ui::RectTransform* parent = stagesParent.Get();
    for (int i = 0;
         i < static_cast<int>(season->stages.size()) && parent != nullptr && stageTemplate.IsValid(); ++i) {
        auto& block = engine::InstantiateAs<BattlePassStageBlock>(stageTemplate, parent);
        block.panel = this;
        block.Init();
        block.RefreshAppearance(i, true);
        if (ui::Button* free = block.ClaimFree()) {
            free->onClick.Add([this, i] { ClaimFree(i); });
        }
        if (ui::Button* paid = block.ClaimPaid()) {
            paid->onClick.Add([this, i] { ClaimPaid(i); });
        }
        // Each new row goes in front of the earlier ones, so stage 0 ends up last among them while
        // stageBlocks_ still begins with it.
        block.transform().SetAsFirstSibling();
        stageBlocks_.emplace_back(&block);
    }
    if (LivesWidget* lives = livesWidget.Get()) {
        lives->SetCounterVisibleForLayout(false);
    }
    if (auto* canvas = GetComponentInParent<ui::Canvas>()) {
        canvas->UpdateLayout();
    }
    // An animation still running from an earlier Show would move the same bar and scroll, so it is
    // stopped before a new one starts.
    StopAllCoroutines();
    StartCoroutine(ShowAnimation());
    AdsService::HideBanner();
    if (hideTutorial) {
        hideTutorial();
    }
}

// Gives back what Show took from the lobby, the ad banner and the lives counter, so closing has to
// go through here and not through SetActive alone.
void BattlePassPanel::Hide() {
    StopAllCoroutines();
    // A stopped routine does not reach its own last line, so the flag is cleared here.
    animating_ = false;
    gameObject().SetActive(false);
    AdsService::ShowBanner();
    if (LivesWidget* lives = livesWidget.Get()) {
        lives->SetCounterVisibleForLayout(true);
    }
}

void BattlePassPanel::ClaimFree(int stage) {
    AudioManager::PlayClick();
    // The claim is made before the row index is checked, so the reward is credited even when no
    // row matches; the index only guards the animation below.
    if (!Pass().ClaimFreeReward(stage) || stage < 0 || stage >= static_cast<int>(stageBlocks_.size())) {
        return;
    }
    if (BattlePassStageBlock* block = stageBlocks_[static_cast<std::size_t>(stage)].Get()) {
        block->FlyFreeReward(bottomTarget, flyContainer);
        block->RefreshAppearance(stage, false);
    }
}

void BattlePassPanel::ClaimPaid(int stage) {
    AudioManager::PlayClick();
    if (!Pass().ClaimPaidReward(stage) || stage < 0 || stage >= static_cast<int>(stageBlocks_.size())) {
        return;
    }
    if (BattlePassStageBlock* block = stageBlocks_[static_cast<std::size_t>(stage)].Get()) {
        block->FlyPaidReward(bottomTarget, flyContainer);
        block->RefreshAppearance(stage, false);
    }
}

void BattlePassPanel::ShowTooltip(const std::string& text, engine::Vector3 position) {
    ui::RectTransform* tip = tooltip.Get();
    if (tip == nullptr) {
        return;
    }
    // Over the reward, kept inside the panel.
    const float scale = tip->lossyScale().x > 0 ? tip->lossyScale().x : 1;
    engine::Vector3 at{position.x, position.y + 110 * scale, position.z};
    if (const auto* parent = ui::RectOf(*tip->parent()); parent != nullptr) {
        const engine::Rect bounds = parent->screenRect();
        const float half = tip->sizeDelta().x * 0.5f * scale;
        // The upper bound is raised to at least the lower one because std::clamp needs them in
        // order. At scale 1, a panel from 0 to 400 with a tooltip 500 wide has half 250, so both
        // bounds become 250 and the tip is held there.
        at.x = std::clamp(at.x, bounds.x + half, std::max(bounds.x + half, bounds.x + bounds.width - half));
    }
    tip->SetPosition(at);
    if (ui::Text* label = tooltipText.Get()) {
        label->SetText(text);
    }
    // Tweens of an earlier tooltip are dropped first; its delayed shrink would otherwise close
    // this one early.
    tw::DOKill(*tip);
    tip->SetLocalScale({0, 0, 1});
    tw::DOScale(*tip, 1.0f, 0.5f).SetEase(tw::Ease::OutBack);
    tw::DOScale(*tip, 0.0f, 0.5f).SetDelay(2.5f).SetEase(tw::Ease::InQuad);
}

void BattlePassPanel::HideTooltip() {
    ui::RectTransform* tip = tooltip.Get();
    if (tip == nullptr || tip->localScale().x <= 0) {
        return;
    }
    tw::DOKill(*tip);
    tw::DOScale(*tip, 0.0f, 0.5f).SetEase(tw::Ease::InQuad);
}

void BattlePassPanel::Update() {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::Key::Escape) ||
        engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Return)) {
        HideTooltip();
    }
    if (!ticker_.Tick(engine::Time::deltaTime())) {
        return;
    }
    BattlePassData& pass = Pass();
    if (!PassRuns(pass.GetState())) {
        Hide();
        return;
    }
    if (ui::Text* time = timeRemaining.Get()) {
        time->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(pass.GetTimeRemaining())));
    }
}

void BattlePassPanel::SetBarShare(int done, int needed) {
    if (ui::RectTransform* bar = progressBar.Get()) {
        // Every stage reached: nothing left to divide by, the bar stands full.
        const float share =
            needed > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
        bar->SetSizeDelta({progressBarWidth * share, bar->sizeDelta().y});
    }
}

// Eases the scroll between two positions in the scale of GetNormalizedScrollPos and raises
// glideFinished_ at the end. A duration of 0 skips the loop, so nothing is divided by zero and the
// scroll jumps straight to the target.
engine::Routine BattlePassPanel::GlideScroll(float from, float to, float duration) {
    glideFinished_ = false;
    const double start = engine::Time::time();
    while (engine::Time::time() - start < duration) {
        const float t = static_cast<float>((engine::Time::time() - start) / duration);
        ScrollTo(from + (to - from) * tw::EvaluateEase(tw::Ease::InOutQuad, t));
        co_await engine::NextFrame();
    }
    ScrollTo(to);
    glideFinished_ = true;
}

// Works in two passes: first the bar fills once per stage gained, then the list glides while the
// rows unlock. With stage 5 saved and stage 7 reached, the bar fills twice and rows 5 and 6
// unlock.
engine::Routine BattlePassPanel::ShowAnimation() {
    animating_ = true;
    BattlePassData& pass = Pass();
    const int count = pass.StagesCount();
    // Stages are numbered from 0 but shown from 1; the cap keeps a finished pass of 30 stages at
    // 30 instead of 31.
    const auto stageLabel = [this, count](int stage) {
        if (ui::Text* text = stageText.Get()) {
            text->SetText(look::Bold(std::to_string(std::min(stage + 1, count))));
        }
    };
    int stage = pass.CurrentActiveStageSaved();
    int done = pass.LevelsSinceLastStageSaved();
    int needed = pass.GetLevelsForStage(stage);
    for (int i = 0; i < stage && i < static_cast<int>(stageBlocks_.size()); ++i) {
        if (BattlePassStageBlock* block = stageBlocks_[static_cast<std::size_t>(i)].Get()) {
            block->FillAndUnlockInstantly();
        }
    }
    ui::RectTransform* bar = progressBar.Get();
    // Measured before SetBarShare first shortens the bar; a later reading would take a partly
    // filled bar for the full width.
    if (progressBarWidth <= 0 && bar != nullptr) {
        progressBarWidth = bar->sizeDelta().x;
    }
    ui::Text* progress = levelsProgress.Get();
    if (progress != nullptr) {
        tw::DOKill(*progress);
        progress->SetAlpha(1);
        progress->SetText(look::Bold(std::to_string(done) + "/" + std::to_string(needed)));
    }
    SetBarShare(done, needed);
    stageLabel(stage);
    co_await engine::NextFrame();
    ScrollTo(GetNormalizedScrollPos(stage, count));

    const int current = pass.CurrentActiveStage();
    // With no stage gained the block settles now; otherwise the count fades out, since its numbers
    // would be stale while the bar fills.
    if (stage == current) {
        if (engine::GameObject* block = progressBlock.Get()) {
            block->SetActive(current < count);
        }
    } else if (progress != nullptr) {
        FadeText(*progress, 0.0f, 0.3f);
    }
    while (stage < current) {
        ++stage;
        if (bar != nullptr) {
            co_await tw::WaitForCompletion(tw::To(
                                               *bar, [](ui::RectTransform& r) { return r.sizeDelta().x; },
                                               [](ui::RectTransform& r, float w) {
                                                   r.SetSizeDelta({w, r.sizeDelta().y});
                                               },
                                               progressBarWidth, 1.0f)
                                               .SetEase(tw::Ease::InOutSine));
        }
        if (ui::RectTransform* effect = progressEffect.Get()) {
            effect->gameObject().SetActive(true);
            effect->SetLocalScale({0.5f, 0.5f, 1});
            tw::DOKill(*effect);
            engine::GameObject* object = &effect->gameObject();
            tw::DOScale(*effect, 1.5f, 0.4f).OnComplete([object] { object->SetActive(false); });
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayWheelReward();
        }
        if (ui::Text* text = stageText.Get(); text != nullptr && text->transform().parent() != nullptr) {
            tw::DOPunchScale(*text->transform().parent(), {0.3f, 0.3f, 0}, 0.3f, 10, 1);
        }
        stageLabel(stage);
        co_await engine::WaitForSeconds(0.5);
        // A need of 1 empties the bar; a need of 0 would stand for a finished pass and show it
        // full.
        SetBarShare(0, 1);
    }

    done = pass.LevelsSinceLastStage();
    needed = pass.GetLevelsForStage(stage);
    if (progress != nullptr) {
        progress->SetText(look::Bold(std::to_string(done) + "/" + std::to_string(needed)));
        if (progress->color().a < 1) {
            FadeText(*progress, 1.0f, 0.3f);
        }
    }
    if (bar != nullptr) {
        const float share =
            needed > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
        tw::To(
            *bar, [](ui::RectTransform& r) { return r.sizeDelta().x; },
            [](ui::RectTransform& r, float w) {
                r.SetSizeDelta({w, r.sizeDelta().y});
            },
            progressBarWidth * share, 1.0f)
            .SetEase(tw::Ease::InOutSine);
    }

    // Back to the saved stage for the second pass; this works because the saved count is not
    // updated until the end.
    stage = pass.CurrentActiveStageSaved();
    const float from = 1 - (stagesScroll ? stagesScroll->verticalNormalizedPosition() : 0);
    // The glide takes a quarter second per stage gained, so three stages take 0.75 seconds.
    StartCoroutine(GlideScroll(from, GetNormalizedScrollPos(current, count),
                               static_cast<float>(current - stage) * 0.25f));
    while (stage < current) {
        BattlePassStageBlock* block = stage < static_cast<int>(stageBlocks_.size())
                                          ? stageBlocks_[static_cast<std::size_t>(stage)].Get()
                                          : nullptr;
        ui::RectTransform* line = flyContainer.Get();
        const bool inView =
            block != nullptr && line != nullptr && block->transform().position().y > line->position().y;
        // A row unlocks when it stands above the fly container's position; once the glide is over
        // the rest unlock wherever they are, so this loop does not wait forever.
        if (glideFinished_ || inView) {
            if (block != nullptr) {
                block->FillAndUnlock();
            }
            ++stage;
            co_await engine::WaitForSeconds(0.5);
        }
        // Yields on each turn, since the glide can only advance while this routine is suspended.
        co_await engine::NextFrame();
    }
    if (engine::GameObject* block = progressBlock.Get()) {
        block->SetActive(current < count);
    }
    // Comes last, so that an animation cut short by Hide is replayed from the same stage at the
    // next Show.
    pass.UpdatedSavedLevels();
    animating_ = false;
}

}  // namespace game
