#include "game/online/leaderboards_panel.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/formatting_utils.h"
#include "game/online/leaderboard_page.h"
#include "game/online/lobby_leaderboards_reward_displayer.h"
#include "game/state/game_data.h"

namespace game {

namespace {

// The open page's tab is blue, the other a pale plate with a muted label.
void StyleTab(engine::ui::Button* tab, bool open) {
    if (tab == nullptr) {
        return;
    }
    if (engine::Transform* plate = tab->transform().Find("Plate")) {
        plate->gameObject().GetComponent<engine::ui::Image>()->SetColor(open ? look::kSecondary
                                                                             : look::kPanelInset);
    }
    if (engine::Transform* label = tab->transform().Find("Plate/Content/Label")) {
        label->gameObject().GetComponent<engine::ui::Text>()->SetColor(open ? look::kTextLight
                                                                            : look::kTextMuted);
    }
}

}  // namespace

void LeaderboardsPanel::Init() {
    if (closeButton) {
        closeButton->onClick.Add([this] {
            AudioManager::PlayClick();
            look::ClosePopup(popup);
        });
    }
    if (globalButton) {
        globalButton->onClick.Add([this] { SelectPage(GlobalPage); });
    }
    if (weeklyButton) {
        weeklyButton->onClick.Add([this] { SelectPage(WeeklyPage); });
    }
    OnlineServicesData& online = GameData::Inst().OnlineData();
    if (LeaderboardPage* page = globalPage.Get()) {
        page->Init(online.GlobalLeaderboard);
    }
    if (LeaderboardPage* page = weeklyPage.Get()) {
        page->Init(online.WeeklyLeaderboard);
    }
    look::HidePopup(popup);
}

bool LeaderboardsPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void LeaderboardsPanel::Show() {
    look::OpenPopup(popup);
    RefreshTimer();
    SelectPage(GlobalPage);
    if (LeaderboardPage* page = globalPage.Get()) {
        page->UpdateLeaderboard();
    }
    LobbyLeaderboardsRewardDisplayer gift;
    if (gift.ShouldBeProcessed(false)) {
        gift.Process({}, false);
    }
}

void LeaderboardsPanel::SelectPage(int page) {
    selectedPage_ = page;
    if (globalButton) {
        globalButton->SetInteractable(page != GlobalPage);
    }
    if (weeklyButton) {
        weeklyButton->SetInteractable(page != WeeklyPage);
    }
    StyleTab(globalButton.Get(), page == GlobalPage);
    StyleTab(weeklyButton.Get(), page == WeeklyPage);
    if (LeaderboardPage* global = globalPage.Get()) {
        global->gameObject().SetActive(page == GlobalPage);
    }
    if (LeaderboardPage* weekly = weeklyPage.Get()) {
        weekly->gameObject().SetActive(page == WeeklyPage);
    }
    LeaderboardPage* shown = page == GlobalPage ? globalPage.Get() : weeklyPage.Get();
    if (shown != nullptr) {
        shown->UpdateLeaderboard();
    }
}

void LeaderboardsPanel::Update() {
    // Real time: the week runs on while a panel above holds the game still.
    timeToUpdateTimer_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
    if (timeToUpdateTimer_ >= 0) {
        return;
    }
    RefreshTimer();
    timeToUpdateTimer_ = 1;
}

void LeaderboardsPanel::RefreshTimer() {
    const auto& versions = GameData::Inst().OnlineData().WeeklyLeaderboard.Versions();
    // Without the week's version there is no end to tell: the line goes rather than stand empty.
    engine::ui::Text* timer = weeklyTimerText.Get();
    engine::Transform* line = timer != nullptr ? timer->transform().parent() : nullptr;
    if (line != nullptr) {
        line->gameObject().SetActive(versions && !versions->empty());
    }
    if (!versions || versions->empty()) {
        return;
    }
    // The device clock, not the game's adjustable one: the service ends the week by it.
    // In spans, not dates: an end far in the future must not leave the date range.
    engine::TimeSpan remaining =
        (versions->front().end - engine::DateTime::UtcNow()) + engine::TimeSpan::FromDays(7);
    if (remaining < engine::TimeSpan::Zero) {
        remaining = engine::TimeSpan::Zero;
    }
    if (timer != nullptr) {
        timer->SetText(FormattingUtils::FormatTimeTwoNumbersWithLetters(remaining));
    }
    // Time left that grows means the clock went back: the pages no longer fit it.
    if (remaining > lastTimerValue_) {
        look::HidePopup(popup);
    }
    lastTimerValue_ = remaining;
}

}  // namespace game
