#pragma once

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

class LeaderboardPage;

// The lobby's leaderboards popup: a page per board, the tabs between them and the time left in
// the running week. Opening it also grants a weekly rank gift still owed.
class LeaderboardsPanel final : public engine::GameBehaviour {
  public:
    static constexpr int GlobalPage = 0;
    static constexpr int WeeklyPage = 1;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Button> globalButton;
    engine::Handle<engine::ui::Button> weeklyButton;
    engine::Handle<LeaderboardPage> globalPage;
    engine::Handle<LeaderboardPage> weeklyPage;
    engine::Handle<engine::ui::Text> weeklyTimerText;

    void Init();
    void Show();
    void SelectPage(int page);
    void Update() override;

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] int SelectedPage() const { return selectedPage_; }

  private:
    void RefreshTimer();

    float timeToUpdateTimer_ = 0;
    engine::TimeSpan lastTimerValue_ = engine::TimeSpan::MaxValue;
    int selectedPage_ = GlobalPage;
};

}  // namespace game
