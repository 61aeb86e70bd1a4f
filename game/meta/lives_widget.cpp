/*
 * Draws the player's lives and keeps the picture current by two routes. Init subscribes to the
 * amount and unlimited-state events of LivesData, whose handlers redraw the label, icon, timer
 * holder and add button, while Update rewrites the timer text as time passes. The refresh methods
 * do nothing until Init has run or while lives are disabled. Counter visibility and the heart
 * animations work apart from this and need no Init.
 */
#include "game/meta/lives_widget.h"

#include <string>

#include "engine/game_object.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/level_ui/look.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/lives_data.h"
#include "game/meta/lives_logic.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/out_of_lives_popup.h"
#include "game/state/game_data.h"

namespace game {

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* l = label.Get()) {
        l->SetText(look::Bold(text));
    }
}

}  // namespace

// Looked up on each call instead of being kept in a field, because the record can be replaced
// during the widget's life.
LivesData& LivesWidget::Lives() {
    return GameData::Inst().GetLivesData();
}

void LivesWidget::Init() {
    initialized_ = true;
    LivesData* lives = &Lives();
    engine::Handle<LivesWidget> self(this);
    // A repeated Init redraws the widget but must not subscribe again: a second click listener
    // would open the popup twice for one press.
    if (!amountSubscription_) {
        amountSubscription_ = lives->OnLivesAmountChanged().Add([self](int count) {
            if (LivesWidget* widget = self.Get()) {
                widget->RefreshLivesAmount(count);
            }
        });
        infiniteSubscription_ = lives->OnInfiniteLivesStateChanged.Add([self](bool infinite) {
            if (LivesWidget* widget = self.Get()) {
                widget->RefreshInfiniteState(infinite);
            }
        });
        if (engine::ui::Button* add = btnAddLives.Get()) {
            add->onClick.Add([] { OpenLivesPopup(); });
        }
    }
    if (!LivesLogic::IsEnabled()) {
        gameObject().SetActive(false);
        return;
    }
    // The amount goes first and the unlimited state last, since the latter has the final say on
    // label, icon and timer. The full-stock path of RefreshLivesAmount leaves currentLivesAmount_
    // alone, so it is set here.
    const int count = lives->GetAmount();
    RefreshLivesAmount(count);
    currentLivesAmount_ = count;
    RefreshInfiniteState(lives->HasInfiniteLives());
}

void LivesWidget::OnDestroy() {
    // The record may have been built anew since; removing from it is harmless then.
    if (amountSubscription_) {
        Lives().OnLivesAmountChanged().Remove(*amountSubscription_);
        // Dereferenced without its own check: Init sets both subscriptions in the same block, so
        // the test of the first covers the second.
        Lives().OnInfiniteLivesStateChanged.Remove(*infiniteSubscription_);
    }
}

void LivesWidget::RefreshLivesAmount(int value) {
    if (!initialized_ || !LivesLogic::IsEnabled()) {
        return;
    }
    LivesData* lives = &Lives();
    if (lives->HasMaxLives()) {
        // A period of unlimited lives keeps its timer with full lives.
        SetTimerShown(lives->HasInfiniteLives());
        // Shows the maximum and not the stored count, which can lie above it, for instance after a
        // battle pass with a higher limit ends.
        SetText(labelAmount, std::to_string(lives->GetMaxLives()));
    } else if (value >= currentLivesAmount_) {
        RefreshTimer();
        SetTimerShown(true);
        SetText(labelAmount, std::to_string(lives->GetAmount()));
        currentLivesAmount_ = value;
    }
    RefreshAddButton();
}

void LivesWidget::RefreshAddButton() {
    // Full or unlimited, there is nothing to add: the "+" would open a popup that has nothing to offer.
    const LivesData& lives = Lives();
    if (engine::ui::Button* add = btnAddLives.Get()) {
        add->gameObject().SetActive(!lives.HasInfiniteLives() && !lives.HasMaxLives());
    }
}

void LivesWidget::RefreshInfiniteState(bool isInfinite) {
    if (!initialized_ || !LivesLogic::IsEnabled()) {
        return;
    }
    LivesData* lives = &Lives();
    if (engine::ui::Text* label = labelAmount.Get()) {
        label->gameObject().SetActive(!isInfinite);
    }
    RefreshAddButton();
    engine::SetActive(infiniteLivesIcon, isInfinite);
    SetTimerShown(isInfinite || !lives->HasMaxLives());
}

void LivesWidget::SetTimerShown(bool shown) {
    engine::SetActive(timerHolder, shown);
    engine::SetActive(fullHolder, !shown);
}

void LivesWidget::RefreshTimer() {
    LivesData* lives = &Lives();
    // During unlimited lives the timer counts down that period, otherwise the wait for the next
    // life.
    const engine::TimeSpan left =
        lives->HasInfiniteLives() ? lives->GetInfiniteTimeRemaining() : lives->GetTimeToReplenish();
    if (engine::ui::Text* label = labelTimer.Get()) {
        label->SetText(
            look::Bold(FormattingUtils::FormatTime(left, FormattingUtils::TimeFormat::MinSecShort, false)));
    }
}

void LivesWidget::Update() {
    if (initialized_ && LivesLogic::IsEnabled()) {
        RefreshTimer();
    }
}

void LivesWidget::SetCounterVisibleForGameplay(bool visible) {
    visibleForGameplay_ = visible;
    ApplyCounterVisibility();
}

void LivesWidget::SetCounterVisibleForLayout(bool visible) {
    visibleForLayout_ = visible;
    ApplyCounterVisibility();
}

// The two requests are stored apart so that lifting one does not undo the other: hidden for
// gameplay and then shown for layout, the counter stays hidden.
void LivesWidget::ApplyCounterVisibility() {
    if (engine::ui::RectTransform* root = counterRoot.Get()) {
        root->gameObject().SetActive(visibleForGameplay_ && visibleForLayout_);
    }
}

void LivesWidget::ShowReducedLiveAnimation() {
    engine::SetActive(heartReducedAnim, true);
    // The earlier hide must be stopped first. Left running, a call at 0.6 s would have its heart
    // hidden at 1.0 s, by the first call's timer, instead of at 1.6 s.
    StopCoroutine(reducedRoutine_);
    reducedRoutine_ = StartCoroutine(HideAfter(heartReducedAnim, ReducedAnimationSeconds));
}

void LivesWidget::ShowRefillLiveAnimation(bool isFull) {
    const int max = GameData::Inst().GetLivesData().GetMaxLives();
    SetText(heartRefillText, isFull ? std::to_string(max) : "+1");
    engine::SetActive(heartRefillAnim, true);
    StopCoroutine(refillRoutine_);
    refillRoutine_ = StartCoroutine(HideAfter(heartRefillAnim, RefillAnimationSeconds));
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayRefill();
    }
}

// The handle is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine LivesWidget::HideAfter(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::SetActive(object, false);
}

void LivesWidget::OpenLivesPopup() {
    // A running GameManager decides the matter: if its popup is missing, the lobby is not tried.
    // The click sounds whether or not a popup opened.
    if (GameManager* manager = GameManager::Instance()) {
        UiManager* ui = manager->GetUiManager();
        if (OutOfLivesPopup* popup = ui != nullptr ? ui->GetOutOfLivesPopup() : nullptr) {
            popup->Show(SourceGame);
        }
    } else if (LobbyManager* lobby = LobbyManager::Instance()) {
        if (OutOfLivesPopup* popup = lobby->GetUiManager().GetOutOfLivesPopup()) {
            popup->Show(SourceLobby);
        }
    }
    AudioManager::PlayClick();
}

}  // namespace game
