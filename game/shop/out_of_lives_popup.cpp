/*
 * Offers lives for an ad or for coins and keeps its labels current while open. Show fixes the
 * price, fills the labels and subscribes to the lives count; that subscription doubles as the open
 * flag, which IsShown, Hide and Update rely on. Both ways of gaining lives end in Hide, and Update
 * closes the popup when lives fill up by other means.
 */
#include "game/shop/out_of_lives_popup.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"
#include "game/shop/lives_logic.h"
#include "game/shop/lives_widget.h"
#include "game/shop/scene_lookup.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/lives_data.h"
#include "game/state/scene_roots.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace tw = engine::tween;

namespace {

// The widget of the running scene: the lobby's when a lobby runs, else the level's.
LivesWidget* SceneLivesWidget() {
    // The lobby goes first here, unlike SceneLookup::Lives, which asks the level first. A lobby
    // without an interface gives null and does not fall back to the level.
    if (SceneRoots::Lobby() != nullptr) {
        IMetaSceneUi* lobby = SceneLookup::LobbyUi();
        return lobby != nullptr ? lobby->GetLivesWidget() : nullptr;
    }
    IMetaSceneUi* ui = SceneLookup::LevelUi();
    return ui != nullptr ? ui->GetLivesWidget() : nullptr;
}

void SetText(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* l = label.Get()) {
        l->SetText(look::Bold(text));
    }
}

}  // namespace

void OutOfLivesPopup::Init() {
    // The callbacks hold a handle, so an ad result that arrives after the popup is destroyed is
    // dropped.
    engine::Handle<OutOfLivesPopup> self(this);
    if (RewardedButtonHandler* rewarded = btnGainRewarded.Get()) {
        rewarded->Init(LivesLogic::ObtainOutOfLivesRewardedPlacement(), [self](bool success) {
            if (OutOfLivesPopup* p = self.Get()) {
                p->OnRewardedResult(success);
            }
        });
    }
    if (engine::ui::Button* soft = btnGainSoft.Get()) {
        soft->onClick.Add([self] {
            if (OutOfLivesPopup* p = self.Get()) {
                p->OnSoftClick();
            }
        });
    }
    auto close = [self] {
        if (OutOfLivesPopup* p = self.Get()) {
            p->Hide();
            AudioManager::PlayClick();
        }
    };
    if (engine::ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add(close);
    }
    if (BackgroundClickHandler* back = backClickHandler.Get()) {
        back->onClick.Add(close);
    }
    look::HidePopup(popup);
}

void OutOfLivesPopup::Show(const std::string& source) {
    if (engine::ui::RectTransform* h = heart.Get()) {
        // The beat loops forever, so the one from an earlier Show must be stopped before a new one
        // starts. Resetting the scale makes each beat run between 1 and 1.08. One direction lasts
        // 0.5 / 0.7, about 0.71 s, so a full beat takes about 1.43 s.
        tw::DOKill(*h);
        h->SetLocalScale({1, 1, 1});
        // The heart beats a little slower than its natural pace.
        tw::DOScale(*h, 1.08f, 0.5f / 0.7f)
            .SetLoops(-1, tw::LoopType::Yoyo)
            .SetEase(tw::Ease::InOutSine)
            .SetLink(h->gameObject());
    }
    // Kept in a field so that OnSoftClick charges exactly the price on the label, even if the
    // evaluated price changes while the popup is open.
    softRestorePrice_ = LivesLogic::EvalLivesFullRestoreSoftPrice();
    SetText(labelSoftPrice, std::to_string(softRestorePrice_));
    // Drops the subscription of an earlier Show; without this a repeated Show would overwrite its
    // id, and the old callback could no longer be removed.
    Unsubscribe();
    LivesData& lives = GameData::Inst().GetLivesData();
    SetLivesAmount(lives.GetAmount());
    engine::Handle<OutOfLivesPopup> self(this);
    amountSubscription_ = lives.OnLivesAmountChanged().Add([self](int amount) {
        if (OutOfLivesPopup* p = self.Get()) {
            p->SetLivesAmount(amount);
        }
    });
    ZarnCustomAnalyticsEvents::Get().LivesShown.Track(source, lives.GetAmount());
    look::OpenPopup(popup);
}

void OutOfLivesPopup::Hide() {
    // The popup must be closed before Unsubscribe, which clears the flag IsShown reads.
    if (IsShown()) {
        look::ClosePopup(popup);
    }
    Unsubscribe();
}

// True from the subscription in Show until Unsubscribe, so it does not wait for any closing
// animation.
bool OutOfLivesPopup::IsShown() const {
    return amountSubscription_.has_value();
}

void OutOfLivesPopup::Unsubscribe() {
    if (amountSubscription_) {
        GameData::Inst().GetLivesData().OnLivesAmountChanged().Remove(*amountSubscription_);
    }
    amountSubscription_.reset();
}

void OutOfLivesPopup::OnDestroy() {
    Unsubscribe();
}

void OutOfLivesPopup::SetLivesAmount(int amount) {
    SetText(labelLivesAmount, std::to_string(amount));
    const int max = GameData::Inst().GetLivesData().GetMaxLives();
    // With a maximum of 5 and 2 lives left the label reads "+3". Above the maximum, say 7, the
    // difference of -2 is raised to 0 and it reads "+0".
    SetText(labelRefillLivesAmount, "+" + std::to_string(std::max(max - amount, 0)));
}

void OutOfLivesPopup::Update() {
    // Update can run while the popup is closed; there is no timer to refresh then.
    if (!amountSubscription_) {
        return;
    }
    const LivesData& lives = GameData::Inst().GetLivesData();
    // Covers lives that came from elsewhere, such as the timer refilling the last one. It leaves
    // before the label asks for a time to the next life that no longer applies.
    if (lives.HasMaxLives() || lives.HasInfiniteLives()) {
        Hide();
        return;
    }
    SetText(labelNextLiveIn,
            FormattingUtils::FormatTime(lives.GetTimeToReplenish(),
                                        FormattingUtils::TimeFormat::MinSecShortCustom, false));
}

void OutOfLivesPopup::OnRewardedResult(bool success) {
    if (!success) {
        return;
    }
    LivesData& lives = GameData::Inst().GetLivesData();
    // Tracked before Add, so the event carries the count the player had when taking the offer.
    ZarnCustomAnalyticsEvents::Get().LifeBought.Track(lives.GetAmount());
    if (LivesWidget* widget = SceneLivesWidget()) {
        widget->ShowRefillLiveAnimation(false);
    }
    lives.Add(1);
    Hide();
}

void OutOfLivesPopup::OnSoftClick() {
    // Read first, because after a successful restore the old count is gone and the event needs it.
    const int before = GameData::Inst().GetLivesData().GetAmount();
    // On failure the popup stays open, so the player can still choose the ad or leave.
    if (LivesLogic::TryLivesFullRestoreForSoft(softRestorePrice_)) {
        ZarnCustomAnalyticsEvents::Get().LivesRefilled.Track(before);
        Hide();
        if (LivesWidget* widget = SceneLivesWidget()) {
            widget->ShowRefillLiveAnimation(true);
        }
    }
    // The click sounds whether or not the restore went through.
    AudioManager::PlayClick();
}

}  // namespace game
