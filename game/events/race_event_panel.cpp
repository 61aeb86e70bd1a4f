/*
 * Shows the running or ended race stage and takes the player from its result to the next stage.
 * Setup redraws everything from the shared race data and picks one of three faces: running, won or
 * lost. A loss is recorded by LoseClose, while a win goes through ClaimClicked and the gift
 * animation to ClaimRewards, and both then try to open the intro for the next stage. Show has to
 * reset the gift before Setup, since a previous claim leaves objects moved, scaled and hidden.
 * OnForceClose tells the lobby queue that the board is done.
 */
#include "game/events/race_event_panel.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/blomp_racer.h"
#include "game/events/race_event_info_panel.h"
#include "game/events/race_event_intro_panel.h"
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

namespace {

RaceEventData& Race() {
    return GameData::Inst().RaceData();
}

template <class T>
bool IsShownNow(const engine::Handle<T>& handle) {
    const T* component = handle.Get();
    return component != nullptr && component->gameObject().activeSelf();
}

// Only the picture of `index` (clamped to the list) shows.
void ShowOnly(const std::vector<engine::Handle<engine::GameObject>>& pictures, int index) {
    // With four pictures, index 6 shows picture 3 and index -1 shows picture 0. An empty list
    // gives the valid range 0 to 0 and the loop does nothing.
    const int at = std::clamp(index, 0, std::max(0, static_cast<int>(pictures.size()) - 1));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (engine::GameObject* picture = pictures[i].Get()) {
            picture->SetActive(static_cast<int>(i) == at);
        }
    }
}

// The board's order: most wins first, the player before rivals on ties, then by name.
bool RanksBefore(const RacerData& a, const RacerData& b) {
    if (a.wins != b.wins) {
        return a.wins > b.wins;
    }
    if (a.isPlayer != b.isPlayer) {
        return a.isPlayer;
    }
    return a.name < b.name;
}

}  // namespace

void RaceEventPanel::Init() {
    if (ui::Button* back = backButton.Get()) {
        back->onClick.Add([this] { CloseAndFinish(); });
    }
    if (ui::Button* close = playCloseButton.Get()) {
        close->onClick.Add([this] { LoseClose(); });
    }
    if (ui::Button* claim = playClaimButton.Get()) {
        claim->onClick.Add([this] { ClaimClicked(); });
    }
    if (ui::Button* rules = infoButton.Get()) {
        rules->onClick.Add([this] { ShowInfo(); });
    }
    if (ui::Button* playNow = playButton.Get()) {
        playNow->onClick.Add([this] { Play(); });
    }
    if (ui::Button* tap = giftTapArea.Get()) {
        // The tap area sets the flag at any moment; ClaimRoutine decides when a tap counts by
        // clearing it just before waiting.
        tap->onClick.Add([this] { tapped_ = true; });
    }
    for (const auto& racer : racers) {
        if (BlompRacer* view = racer.Get()) {
            view->Init(shelves, topShelfPoint);
        }
    }
    engine::SetActive(giftPanel, false);
    event_views::PlayOnGiftBurst(giftEventReceiver.Get(), finalGiftOpenParticles);
    gameObject().SetActive(false);
}

bool RaceEventPanel::ShouldBeProcessed(bool isSessionStart) {
    if (isSessionStart) {
        return false;
    }
    const RaceEventState state = Race().GetState();
    // A race past its window is still offered while its stage is finished but not yet settled, so
    // the player gets to see and close the result.
    return state == RaceEventState::InProgress ||
           (state == RaceEventState::TimedOut && Race().IsStageFinished());
}

void RaceEventPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    // Rivals are advanced before Show, so the board opens with the standings of this moment.
    Race().UpdateRaceState();
    OnForceClose = event_views::OnceCallback(std::move(onComplete));
    Show();
}

bool RaceEventPanel::IsProcessing() const {
    // While the reward is being presented the board is hidden but its work is not over, so the
    // flag keeps the queue waiting.
    return IsShown() || awaitingReward_;
}

void RaceEventPanel::Show() {
    // Must precede the forced-info coroutine below, because ResetGift stops all coroutines of this
    // panel.
    ResetGift();
    Setup();
    if (ui::CanvasGroup* g = group.Get()) {
        tw::DOKill(*g);
        g->alpha = 0;
        event_views::FadeGroup(*g, 1.0f, fadeTime).SetEase(tw::Ease::InSine);
    }
    if (Race().IsForceInfo()) {
        StartCoroutine(ForcedInfoRoutine());
    }
}

engine::Routine RaceEventPanel::ForcedInfoRoutine() {
    co_await engine::WaitForSeconds(1.5);
    // Asked again after the delay, as the player may have opened the rules by hand in the
    // meantime, which clears the flag.
    if (Race().IsForceInfo()) {
        if (RaceEventInfoPanel* rules = info.Get()) {
            rules->Show();
        }
    }
}

void RaceEventPanel::ResetGift() {
    // Also ends a claim that is still animating or waiting for a tap. Nothing has been credited at
    // that point, so the stage can be claimed again.
    StopAllCoroutines();
    waitingForTap_ = false;
    engine::SetActive(giftPanel, false);
    if (ui::Button* claim = playClaimButton.Get()) {
        claim->SetInteractable(true);
    }
    if (engine::Animator* animator = finalGiftAnimator.Get()) {
        animator->Rebind();
    }
    if (ui::RectTransform* gift = finalGift.Get()) {
        // Tweens are killed before the scale is restored; a live one would overwrite it on its
        // next step.
        tw::DOKill(*gift);
        gift->gameObject().SetActive(false);
        gift->SetLocalScale({1, 1, 1});
    }
    if (ui::Text* tap = giftTapToOpenText.Get()) {
        tap->transform().SetLocalScale({1, 1, 1});
    }
    if (ui::RectTransform* t = tooltip.Get()) {
        tw::DOKill(*t);
        t->SetLocalScale({1, 1, 1});
    }
}

void RaceEventPanel::Setup() {
    gameObject().SetActive(true);
    tick_.Expire();
    RaceEventData& race = Race();
    const RacerData* leader = race.CurrentLeader();
    const RacerData* player = race.Player();
    const int goal = race.RaceConfig().wins;
    const int playerWins = player != nullptr ? player->wins : 0;
    // Any racer can finish the stage, so this is also true when a rival reached the goal.
    isFinished_ = leader != nullptr && leader->wins >= goal;
    isTimedOut_ = race.GetState() == RaceEventState::TimedOut;

    // Fog covers the middle of a long race. With a goal of 10 and 3 wins it shows and reads "4-9
    // LEVELS"; at 8 wins only 2 levels remain and it is gone.
    const bool fogShown = goal - playerWins > 2 && goal > 5;
    engine::SetActive(fog, fogShown);
    if (ui::Text* text = fogText.Get()) {
        text->SetText(look::Bold(fmt::format("{0}-{1} LEVELS", std::max(playerWins + 1, 4), goal - 1)));
    }
    // The lowest shelf follows the player and stops near the goal. For a goal of 10, 3 wins give 3
    // + 2 - 4 = 1, 8 wins give 6, and 9 wins give 9 + 1 - 4 = 6 again.
    const int minLevel = std::max(1, playerWins + std::min(goal - playerWins, 2) - 4);
    for (std::size_t i = 0; i < shelvesTexts.size(); ++i) {
        if (ui::Text* label = shelvesTexts[i].Get()) {
            // The last shelf is the goal itself, the others count up from minLevel: five labels
            // with minLevel 1 and goal 10 read 1, 2, 3, 4, 10.
            const int level = i + 1 == shelvesTexts.size() ? goal : minLevel + static_cast<int>(i);
            label->SetText(look::Bold(fmt::format("{0} LEVEL", level)));
        }
    }

    const std::vector<RacerData>& team = race.Team();
    // Indices are sorted instead of racers, so each view keeps its team slot and only its rank
    // changes. Wins of 2, 5, 5, 1, 0 with the player in slot 2 give the order 2, 1, 0, 3, 4, so
    // slot 0 is ranked third.
    std::vector<std::size_t> order(team.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&team](std::size_t a, std::size_t b) { return RanksBefore(team[a], team[b]); });
    for (std::size_t i = 0; i < racers.size(); ++i) {
        BlompRacer* view = racers[i].Get();
        if (view == nullptr) {
            continue;
        }
        view->gameObject().SetActive(i < team.size());
        if (i >= team.size()) {
            continue;
        }
        const auto rank = std::find(order.begin(), order.end(), i) - order.begin();
        // The leader is recognised by address, so team has to stay a reference to the race's own
        // list; elements of a copy would not match.
        view->SetRacer(team[i], static_cast<int>(rank) + 1, minLevel, &team[i] == leader, fogShown);
    }
    // Comes after the views are filled, so they receive the racers with the old win counts from
    // before this redraw.
    race.UpdateOldWins();

    if (ui::Text* stage = stageText.Get()) {
        stage->SetText(look::Bold(fmt::format("{0} STAGE", race.RaceNumber() + 1)));
    }
    const bool running = !isFinished_ && !isTimedOut_;
    // A finish outranks a timeout: a player who leads with the goal reached has won even after the
    // window closed. The lost face below covers both a rival's finish and time running out with no
    // winner.
    const bool won = isFinished_ && leader != nullptr && leader->isPlayer;
    engine::SetActive(playButton, running);
    engine::SetActive(timerHeader, running);
    engine::SetActive(playClaimButton, won);
    engine::SetActive(winHeader, won);
    engine::SetActive(winLight, won);
    engine::SetActive(confetti, won);
    AudioManager* audio = AudioManager::Instance();
    // Result sounds belong to the redraw, so each Setup call on an ended stage plays them again.
    if (won && audio != nullptr) {
        audio->PlayWheelReward();
        audio->PlayRaceWin();
    }
    engine::SetActive(playCloseButton, !running && !won);
    const bool lost = !running && !won;
    engine::SetActive(loseHeader, lost);
    engine::SetActive(loseLight, lost);
    if (lost && audio != nullptr) {
        audio->PlayRaceDefeat();
    }
    if (RewardDisplay* rewards = tooltipRewards.Get()) {
        rewards->SetReward(race.RaceConfig().rewards);
    }
    engine::SetActive(tooltip, running);
    if (ui::RectTransform* prize = box.Get()) {
        tw::DOKill(*prize);
        // ClaimRoutine moves the box under the front holder and hides it, so it is brought home
        // here before its position and scale are reset.
        if (ui::RectTransform* root = boxRoot.Get(); root != nullptr && prize->parent() != root) {
            prize->SetParent(root, false);
        }
        prize->gameObject().SetActive(true);
        prize->SetAnchoredPosition({0, 0});
        prize->SetLocalScale({1, 1, 1});
    }
    ShowOnly(boxes, race.RaceNumber());
}

void RaceEventPanel::Update() {
    if (!tick_.Tick(engine::Time::deltaTime())) {
        return;
    }
    RaceEventData& race = Race();
    const engine::TimeSpan left = race.TimeLeft();
    if (ui::Text* timer = timerText.Get()) {
        timer->SetText(
            look::Bold(isFinished_ ? "Finished" : FormattingUtils::FormatTimeTwoNumbersWithLetters(left)));
    }
    // Once: the board turns to its result when the window runs out while it is open.
    if (left < engine::TimeSpan::Zero && !isFinished_ && !isTimedOut_) {
        // The update may settle the stage, so it has to run before Setup reads the result.
        race.UpdateRaceState();
        Setup();
    }
}

void RaceEventPanel::Play() {
    AudioManager::PlayClick();
    // A play callback, when set, replaces the lobby's own play action.
    if (play) {
        play();
    } else if (LobbyManager* lobby = LobbyManager::Instance()) {
        if (LobbyMainPanel* main = lobby->GetUiManager().GetMainPanel()) {
            main->PlayClicked();
        }
    }
}

void RaceEventPanel::Close() {
    // Hidden first, so the queue's callback already finds the board inactive.
    gameObject().SetActive(false);
    OnForceClose.Run();
    AudioManager::PlayClick();
}

void RaceEventPanel::CloseAndFinish() {
    // On a lost stage the back button does the same as the lose button, so leaving that way still
    // records the loss.
    if (IsShownNow(playCloseButton)) {
        LoseClose();
    } else {
        Close();
    }
}

void RaceEventPanel::LoseClose() {
    AudioManager::PlayClick();
    // The loss is recorded before the delayed intro, which opens only if the race state has become
    // AvailableToStart.
    Race().LoseRaceStage();
    CloseAndTryNextRound();
}

void RaceEventPanel::CloseAndTryNextRound() {
    Close();
    engine::Handle<RaceEventPanel> self(this);
    tw::DelayedCall(
        0.5f,
        [self] {
            // The panel may be destroyed during the half second, so the callback goes through a
            // handle.
            if (RaceEventPanel* panel = self.Get()) {
                panel->OpenIntroLayout();
            }
        },
        false)
        .SetLink(*this);
}

void RaceEventPanel::OpenIntroLayout() {
    if (Race().GetState() != RaceEventState::AvailableToStart) {
        return;
    }
    if (RaceEventIntroPanel* introPanel = intro.Get()) {
        introPanel->Show();
    }
}

void RaceEventPanel::ShowInfo() {
    AudioManager::PlayClick();
    if (RaceEventInfoPanel* rules = info.Get()) {
        rules->Show();
    }
}

void RaceEventPanel::ClaimClicked() {
    ui::Button* claim = playClaimButton.Get();
    // The button is disabled by the first accepted click and enabled again in ResetGift, so a
    // second click cannot start another claim routine.
    if (claim == nullptr || !claim->interactable() || !Race().IsStageWon()) {
        return;
    }
    claim->SetInteractable(false);
    StartCoroutine(ClaimRoutine());
}

// Plays the gift scene step by step and credits nothing until ClaimRewards at its end. Stopping it
// earlier therefore leaves the stage won and unclaimed.
engine::Routine RaceEventPanel::ClaimRoutine() {
    AudioManager* audio = AudioManager::Instance();
    if (audio != nullptr) {
        audio->PlayTileRotate();
    }
    co_await engine::WaitForSeconds(0.15);

    ui::RectTransform* front = frontOrderHolder.Get();
    if (ui::RectTransform* prize = box.Get(); prize != nullptr && front != nullptr) {
        prize->SetParent(front, true);
        engine::GameObject* object = &prize->gameObject();
        tw::DOMove(*prize, front->position(), 0.5f).SetEase(tw::Ease::InBack).OnComplete([object] {
            object->SetActive(false);
        });
    }
    // Shorter than the box's 0.5 s move, so the gift starts to appear before the box has arrived.
    co_await engine::WaitForSeconds(0.4);

    if (audio != nullptr) {
        audio->PlayLavaEventCompleted();
    }
    event_views::TriggerGift(finalGiftAnimator, event_views::GiftAnimation::MoveToCenter);
    ui::RectTransform* gift = finalGift.Get();
    ui::CanvasGroup* gifts = giftPanel.Get();
    if (gift != nullptr && gifts != nullptr) {
        gift->gameObject().SetActive(true);
        gift->SetParent(&gifts->transform(), true);
        tw::DOScale(*gift, 1.2f, 0.5f);
    }
    if (ui::RectTransform* t = tooltip.Get()) {
        tw::DOScale(*t, 0.0f, 0.3f).SetEase(tw::Ease::InQuad);
    }
    if (gifts != nullptr) {
        gifts->gameObject().SetActive(true);
        gifts->alpha = 0;
        event_views::FadeGroup(*gifts, 1.0f, 0.5f);
    }
    ShowOnly(giftDowns, Race().RaceNumber());
    ShowOnly(giftUps, Race().RaceNumber());
    if (gift != nullptr) {
        // Waits for the gift to reach the centre, so the tap is awaited only once it is in place.
        co_await tw::WaitForCompletion(tw::DOLocalMove(*gift, {0, 0, 0}, 0.5f).SetEase(tw::Ease::OutBack));
    }

    // Drops taps made during the animation so far; without this an early tap would open the gift
    // at once.
    tapped_ = false;
    waitingForTap_ = true;
    co_await engine::WaitUntil([this] { return tapped_; });
    waitingForTap_ = false;

    AudioManager::PlayClick();
    if (ui::Text* tap = giftTapToOpenText.Get()) {
        tw::DOScale(tap->transform(), 0.0f, 0.3f).SetEase(tw::Ease::InQuad);
    }
    event_views::TriggerGift(finalGiftAnimator, event_views::GiftAnimation::Open);
    if (gift != nullptr) {
        // The opening: the lid flies off, the box shakes and bursts.
        for (const auto& up : giftUps) {
            // ShowOnly left a single lid active, the one of this stage, and only that one flies
            // off.
            if (engine::GameObject* lid = up.Get(); lid != nullptr && lid->activeSelf()) {
                tw::DOBlendableLocalMoveBy(lid->transform(), {0, 160, 0}, 0.5f).SetEase(tw::Ease::OutQuad);
            }
        }
        tw::DOShakeScale(*gift, 1.2f, 0.2f, 12);
        tw::DOScale(*gift, 0.0f, 0.3f).SetDelay(GiftBurstAt).SetEase(tw::Ease::InBack);
    }
    if (audio != nullptr) {
        audio->PlayLavaEventGiftOpened();
    }
    co_await engine::WaitForSeconds(2.7);

    if (gifts != nullptr) {
        engine::GameObject* object = &gifts->gameObject();
        event_views::FadeGroup(*gifts, 0.0f, 0.5f).SetEase(tw::Ease::OutQuad).OnComplete([object] {
            object->SetActive(false);
        });
        // As long as the fade above, so the rewards are claimed once the gift screen is gone.
        co_await engine::WaitForSeconds(0.5);
    }
    ClaimRewards();
}

void RaceEventPanel::ClaimRewards() {
    RaceEventData& race = Race();
    // Read before the claim, because RaceConfig depends on the current race number and the claim
    // finalises the stage.
    const RewardRemoteConfig rewards = race.RaceConfig().rewards;
    // Credited and finalised in one save; the panel only presents it.
    if (!race.ClaimStageReward()) {
        return;
    }
    gameObject().SetActive(false);
    engine::Handle<RaceEventPanel> self(this);
    const auto finalize = [self] {
        if (RaceEventPanel* panel = self.Get()) {
            panel->awaitingReward_ = false;
            panel->FinalizeAndTryNext();
        }
    };
    if (presentReward) {
        // Set before the call, so a presenter that calls finalize straight away clears the flag
        // and does not leave the queue waiting.
        awaitingReward_ = true;
        presentReward(rewards, finalize);
    } else {
        finalize();
    }
}

void RaceEventPanel::FinalizeAndTryNext() {
    // This path hides the panel without calling Close, so the queue's callback has to be run here.
    OnForceClose.Run();
    Race().FinalizeStage();
    OpenIntroLayout();
}

}  // namespace game
