/*
 * Offers the next race stage and leads from the lobby queue to the race board. Process stores the
 * queue's callback and calls Show, which opens either the welcome page or the stage card. Both
 * lead to StartRace, which creates the stage, closes this panel and opens the board. Close runs
 * the stored callback, so each way out has to pass through it for the queue to go on.
 */
#include "game/events/race_event_intro_panel.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/race_event_info_panel.h"
#include "game/events/race_event_panel.h"
#include "game/events/race_event_welcome_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"
#include "game/ui/rewards_tooltip.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

RaceEventData& Race() {
    return GameData::Inst().RaceData();
}

}  // namespace

void RaceEventIntroPanel::Init() {
    if (ui::Button* start = startButton.Get()) {
        start->onClick.Add([this] { StartRace(); });
    }
    if (ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] {
            AudioManager::PlayClick();
            Close();
        });
    }
    if (ui::Button* rules = infoButton.Get()) {
        rules->onClick.Add([this] { ShowInfo(); });
    }
    gameObject().SetActive(false);
}

bool RaceEventIntroPanel::ShouldBeProcessed(bool isSessionStart) {
    if (isSessionStart) {
        return false;
    }
    // The state is brought up to now first, since the check below depends on it.
    Race().UpdateRaceState();
    // The order of the two tests matters: ShouldForceIntro is true only on its first call in the
    // process, so it must not be asked while no stage can be started.
    return Race().GetState() == RaceEventState::AvailableToStart && Race().ShouldForceIntro();
}

void RaceEventIntroPanel::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    OnForceClose = event_views::OnceCallback(std::move(onComplete));
    Show();
}

void RaceEventIntroPanel::Show() {
    gameObject().SetActive(true);
    tick_.Expire();
    RaceEventData& race = Race();
    ui::RectTransform* card = view.Get();
    if (race.IsWelcome()) {
        if (card != nullptr) {
            card->gameObject().SetActive(false);
        }
        if (RaceEventWelcomePanel* welcome = welcomePanel.Get()) {
            // The welcome page keeps this callback for later, so it holds a handle and does
            // nothing if the intro is gone by then.
            welcome->Show([self = engine::Handle<RaceEventIntroPanel>(this)] {
                if (RaceEventIntroPanel* intro = self.Get()) {
                    intro->StartRace();
                }
            });
        }
        return;
    }
    if (card != nullptr) {
        card->gameObject().SetActive(true);
    }
    if (ui::Button* start = startButton.Get()) {
        if (ui::Text* label = event_views::ButtonLabel(*start)) {
            label->SetText(look::Bold(race.IsRestart() ? "TRY AGAIN" : "START"));
        }
    }
    // RaceNumber is -1 before the week's first stage, so next is 0 there and the label below reads
    // "Stage 1".
    const int next = race.RaceNumber() + 1;
    const RaceStageConfig stage = race.Config().GetRaceConfig(next);
    // Stages past the last picture reuse it: with 3 boxes, next 5 shows box 2. The inner max keeps
    // the upper bound at 0 for an empty list, as std::clamp needs bounds in order.
    const int box = std::clamp(next, 0, std::max(0, static_cast<int>(boxes.size()) - 1));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (engine::GameObject* picture = boxes[i].Get()) {
            picture->SetActive(static_cast<int>(i) == box);
        }
    }
    if (ui::Text* cost = costText.Get()) {
        // The cost's parent is switched rather than the text alone, so whatever else sits in that
        // holder hides with it.
        if (engine::Transform* holder = cost->transform().parent()) {
            holder->gameObject().SetActive(race.IsRestart() && stage.restartCost > 0);
        }
        cost->SetText(look::Bold(fmt::format("{0}", stage.restartCost)));
    }
    if (ui::Text* stageLabel = stageText.Get()) {
        stageLabel->SetText(look::Bold(fmt::format("Stage {0}", next + 1)));
    }
    if (ui::Text* goal = goalText.Get()) {
        goal->SetText(look::Bold(fmt::format("{0} LVL", stage.wins)));
    }
    if (RewardsTooltip* rewards = rewardsTooltip.Get()) {
        rewards->SetupRewards(stage.rewards);
    }
    ui::Button* close = closeButton.Get();
    if (close != nullptr) {
        close->gameObject().SetActive(false);
    }
    if (card != nullptr) {
        tw::DOKill(*card);
        card->SetLocalScale({startScale, startScale, 1});
        // The close button appears only when the card has finished growing; the handle covers a
        // button destroyed in the meantime.
        engine::Handle<ui::Button> closeHandle(close);
        tw::DOScale(*card, 1.0f, scaleTime).SetEase(tw::Ease::OutBack).OnComplete([closeHandle] {
            if (ui::Button* b = closeHandle.Get()) {
                b->gameObject().SetActive(true);
            }
        });
    }
}

void RaceEventIntroPanel::Update() {
    // Closes an offer left open past the end of the week's window; exactly zero time left still
    // counts as open.
    if (tick_.Tick(engine::Time::deltaTime()) && Race().TimeLeft() < engine::TimeSpan::Zero) {
        Close();
    }
}

void RaceEventIntroPanel::Close() {
    gameObject().SetActive(false);
    if (RaceEventWelcomePanel* welcome = welcomePanel.Get()) {
        welcome->gameObject().SetActive(false);
    }
    OnForceClose.Run();
}

void RaceEventIntroPanel::StartRace() {
    // The stage must exist before the board opens, because the board draws its team and goal from
    // the race data. Close comes in between, so the queue's callback runs before the board is
    // shown.
    Race().StartRaceStage();
    Close();
    if (RaceEventPanel* racePanel = board.Get()) {
        racePanel->Show();
    }
}

void RaceEventIntroPanel::ShowInfo() {
    AudioManager::PlayClick();
    if (RaceEventInfoPanel* rules = infoPanel.Get()) {
        rules->Show();
    }
}

}  // namespace game
