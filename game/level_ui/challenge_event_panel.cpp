/*
 * Offers the current challenge level in a lobby popup, to be played with a token or after a
 * watched ad. Init wires the buttons and leaves the popup hidden; Show refreshes level and reward
 * and picks the play button by the token count. Process opens it as a step of the lobby's opening
 * queue and parks the queue's callback, which Hide runs. Both ways to play ask the challenge data
 * first, and only its consent leads to the scene switch in Play.
 */
#include "game/level_ui/challenge_event_panel.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/level_ui/event_info_panels.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/records/saturating.h"
#include "game/services/audio_manager.h"
#include "game/shop/reward_display.h"
#include "game/state/game_data.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/fade_manager.h"
#include "game/ui/rewarded_button_handler.h"

namespace game {

namespace {

ChallengeEventData& Challenge() {
    return GameData::Inst().GetChallengeEventData();
}

}  // namespace

// Meant to run once: each run adds listeners on top of those already there.
void ChallengeEventPanel::Init() {
    if (engine::ui::Button* info = InfoButton.Get()) {
        info->onClick.Add([this] {
            if (ChallengeInfoPanel* panel = infoPanel.Get()) {
                panel->Show();
            }
        });
    }
    if (engine::ui::Button* token = TokenPlayButton.Get()) {
        token->onClick.Add([this] { TokenPlayClicked(); });
    }
    if (RewardedButtonHandler* rewarded = RewardedPlayButton.Get()) {
        rewarded->Init(RewardedPlacement, [this](bool success) { AdWatched(success); });
    }
    if (popup.dimmer != nullptr) {
        popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>().onClick.Add([this] { Hide(); });
    }
    if (engine::ui::Button* close = CloseButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    Refresh();
    look::HidePopup(popup);
}

void ChallengeEventPanel::Refresh() {
    const ChallengeEventData& challenge = Challenge();
    const int level = challenge.CurrentChallengeLevelIndex();
    if (engine::ui::Text* text = CurrentLevelText.Get()) {
        // The index counts from zero, so index 0 reads "Level 1"; the saturating add keeps the
        // largest int from overflowing.
        text->SetText(look::Bold("Level " + std::to_string(SaturatingAdd(level, 1))));
    }
    if (RewardDisplay* reward = LevelReward.Get()) {
        reward->SetReward(challenge.GetLevelReward(level));
    }
}

bool ChallengeEventPanel::IsShown() const {
    // A closing panel counts as hidden even while its root is still active, so Hide ignores a
    // second click and IsProcessing turns false at once.
    return popup.root != nullptr && popup.root->activeSelf() && !closing_;
}

void ChallengeEventPanel::Show() {
    closing_ = false;
    Refresh();
    look::OpenPopup(popup);
    const int tokens = Challenge().TokensAmount();
    if (engine::ui::Text* text = TokensCountText.Get()) {
        text->SetText(look::Bold(std::to_string(tokens)));
    }
    if (engine::ui::Button* token = TokenPlayButton.Get()) {
        // One token or more offers the token button, none offers the ad button, so the two are not
        // shown together.
        token->gameObject().SetActive(tokens >= 1);
    }
    if (RewardedButtonHandler* rewarded = RewardedPlayButton.Get()) {
        rewarded->gameObject().SetActive(tokens < 1);
    }
    // The request is used up here; left set, it would make ShouldBeProcessed open the panel again.
    ForcePanelInLobby = false;
    TutorOverlayPanel::HideCurrent();
}

void ChallengeEventPanel::Hide() {
    if (!IsShown()) {
        return;
    }
    AudioManager::PlayClick();
    closing_ = true;
    look::ClosePopup(popup);
    // onClose_ is emptied before the call, so the callback runs once and may itself set up a new
    // one.
    if (auto onClose = std::exchange(onClose_, nullptr)) {
        onClose();
    }
}

bool ChallengeEventPanel::ShouldBeProcessed(bool /*isSessionStart*/) {
    return Challenge().IsUnlocked() && ForcePanelInLobby;
}

void ChallengeEventPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    Show();
    // Kept until Hide; Play leaves through the scene switch and does not run it.
    onClose_ = std::move(onComplete);
}

void ChallengeEventPanel::TokenPlayClicked() {
    if (Challenge().PlayWithToken()) {
        Play();
    }
}

void ChallengeEventPanel::AdWatched(bool success) {
    if (Challenge().PlayAfterAd(success)) {
        Play();
    }
}

void ChallengeEventPanel::Play() {
    if (FadeManager* fade = FadeManager::Current()) {
        fade->SwitchToScene(SceneType::Game);
    } else {
        engine().LoadScene(static_cast<int>(SceneType::Game));
    }
    AudioManager::PlayClick();
}

}  // namespace game
