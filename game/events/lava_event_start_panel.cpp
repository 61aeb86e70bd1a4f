/*
 * Runs the popup that offers a chain of 5 or of 7 levels and starts the one the player picks. Show
 * fills in the two offers and selects the longer chain, Update keeps the timer going and shuts the
 * popup once the event is no longer available, and StartEvent passes on to the map. When the
 * lobby's queue opens the popup, Process stores the queue's callback; each way out then runs it or
 * hands it to the map, so that the queue can go on.
 */
#include "game/events/lava_event_start_panel.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/lava_event_panel.h"
#include "game/services/audio_manager.h"
#include "game/shop/reward_display.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

constexpr float kRaysDegreesPerSecond = -15;

LavaEventData& Data() {
    return GameData::Inst().GetLavaEventData();
}

}  // namespace

void LavaEventStartPanel::Init() {
    if (ui::Button* start = startButton.Get()) {
        start->onClick.Add([this] { StartEvent(); });
    }
    if (ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    if (ui::Image* back = background.Get()) {
        auto* handler = back->GetComponent<BackgroundClickHandler>();
        if (handler == nullptr) {
            handler = &back->gameObject().AddComponent<BackgroundClickHandler>();
        }
        handler->onClick.Add([this] { Hide(); });
    }
    for (int i = 0; i < 2; ++i) {
        if (ui::Button* chain = chainButtons[static_cast<std::size_t>(i)].Get()) {
            chain->onClick.Add([this, i] { SelectChain(i); });
        }
    }
    gameObject().SetActive(false);
}

// After a start the queue's turn lasts until the map is closed too, so this stays true while the
// map that took over is shown.
bool LavaEventStartPanel::IsProcessing() const {
    return IsShown() || (handedToMap_ && lavaPanel && lavaPanel->IsShown());
}

// Show sets the ForcedStartDialog flag on any opening, so one that did not come from the queue
// uses up the offer as well.
bool LavaEventStartPanel::ShouldBeProcessed(bool isSessionStart) {
    return !IsShown() && LavaEventUtil::GetState() == LavaEventState::Available && !isSessionStart &&
           !Data().ForcedStartDialog();
}

void LavaEventStartPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    // Show clears onClose_, so the callback can only be stored after it; in the other order it
    // would be lost and the queue would wait for it in vain.
    Show(true);
    onClose_ = event_views::OnceCallback(std::move(onComplete));
}

void LavaEventStartPanel::Show(bool forced) {
    // A callback from an earlier queue run is not this opening's.
    onClose_ = event_views::OnceCallback();
    handedToMap_ = false;
    gameObject().SetActive(true);
    ticker_.Expire();
    if (ui::RectTransform* scaler = panelScaler.Get()) {
        event_views::ScaleIn(*scaler, 0.3f, 0.5f);
    }
    if (ui::Button* close = closeButton.Get()) {
        tw::DOKill(close->transform());
        close->transform().SetLocalScale({0, 0, 1});
        tw::DOScale(close->transform(), 1.0f, 0.3f).SetEase(tw::Ease::OutQuad);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayLavaEventStart();
    }
    LavaEventUtil::GetAvailableChainIndexes(chainIndexes_[0], chainIndexes_[1]);
    if (const LavaEventConfig* config = Data().Config()) {
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& chains = i == 0 ? config->chains5 : config->chains7;
            RewardDisplay* display = chainRewards[i].Get();
            const int index = chainIndexes_[i];
            if (display == nullptr || index < 0 || index >= static_cast<int>(chains.size())) {
                continue;
            }
            const LavaEventRewardChain& chain = chains[static_cast<std::size_t>(index)];
            RewardRemoteConfig total;
            // Stops at the shorter list, so a reward without a level of its own is left out: with
            // 3 rewards and 2 levels, the first 2 are added up.
            for (std::size_t k = 0; k < chain.rewards.size() && k < chain.rewardLevels.size(); ++k) {
                total = total + chain.rewards[k];
            }
            display->SetReward(total);
        }
    }
    SelectChain(1);
    if (hideTutorial) {
        hideTutorial();
    }
    Data().SetForcedStartDialog(true);
    ZarnCustomAnalyticsEvents::Get().LavaStartOffered.Track(forced);
}

void LavaEventStartPanel::SelectChain(int chainNumInList) {
    AudioManager::PlayClick();
    // Any number but 0 means the chain of 7, so chainSelected_ stays a valid index into the arrays
    // of two.
    chainSelected_ = chainNumInList == 0 ? 0 : 1;
    for (std::size_t i = 0; i < 2; ++i) {
        const bool chosen = static_cast<int>(i) == chainSelected_;
        if (ui::RectTransform* rays = chainRays[i].Get()) {
            rays->gameObject().SetActive(chosen);
        }
        if (ui::RectTransform* check = chainChecks[i].Get()) {
            tw::DOKill(*check);
            if (chosen) {
                tw::DOScale(*check, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
            } else {
                tw::DOScale(*check, 0.0f, 0.3f).SetEase(tw::Ease::OutSine);
            }
        }
        if (ui::Image* highlight = chainActiveBgs[i].Get()) {
            tw::DOKill(*highlight);
            // The fade starts from the current alpha, so a quick change of choice turns round
            // without a jump.
            auto fade = tw::To(
                *highlight, [](ui::Image& im) { return im.color().a; },
                [](ui::Image& im, float a) { im.SetAlpha(a); }, chosen ? 1.0f : 0.0f, 0.3f);
            fade.SetEase(tw::Ease::OutSine);
            if (chosen) {
                fade.SetDelay(0.15f);
            }
        }
    }
}

void LavaEventStartPanel::Update() {
    if (ui::RectTransform* rays = chainRays[static_cast<std::size_t>(chainSelected_)].Get()) {
        // Scaled by the frame time: a frame of 0.1 s turns the rays by -1.5 degrees, and a full
        // turn takes 24 s.
        const float turn = kRaysDegreesPerSecond * static_cast<float>(engine::Time::deltaTime());
        rays->SetLocalEulerAngles({0, 0, rays->localEulerAngles().z + turn});
    }
    if (!ticker_.Tick(engine::Time::deltaTime())) {
        return;
    }
    // GetState also ends an event whose time ran out, so a popup left open can find the state
    // changed; it then closes without the click sound of Hide.
    if (LavaEventUtil::GetState() == LavaEventState::Available) {
        if (ui::Text* timer = timerText.Get()) {
            timer->SetText(look::Bold(
                FormattingUtils::FormatTimeTwoNumbersWithLetters(LavaEventUtil::GetRemainingTime())));
        }
        return;
    }
    Close();
    onClose_.Run();
}

void LavaEventStartPanel::StartEvent() {
    Data().StartEvent(chainSelected_ == 1, chainIndexes_[static_cast<std::size_t>(chainSelected_)]);
    AudioManager::PlayClick();
    Close();
    handedToMap_ = true;
    if (LavaEventPanel* map = lavaPanel.Get()) {
        // The callback leaves onClose_ before the map opens and runs when the map closes.
        // std::function needs a copyable callable, so a shared pointer lets its copies use one
        // callback.
        event_views::OnceCallback handed = std::exchange(onClose_, {});
        map->Show(
            [handed = std::make_shared<event_views::OnceCallback>(std::move(handed))] { handed->Run(); });
    } else {
        onClose_.Run();
    }
}

void LavaEventStartPanel::Hide() {
    AudioManager::PlayClick();
    Close();
    onClose_.Run();
}

void LavaEventStartPanel::Close() {
    gameObject().SetActive(false);
}

}  // namespace game
