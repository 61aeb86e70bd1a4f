#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/services/pending_cloud_conflict.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

// Asks the player whether to keep the device's progress or take the cloud's when the cloud
// snapshot disagrees with the device. The cloud save queues the conflict; the lobby shows it as
// the first step of its opening queue, and both scenes poll ShowIfQueued every frame so that a
// conflict arriving later is shown at once.
class CloudSaveConflictPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    static constexpr int DeviceSide = 0;
    static constexpr int CloudSide = 1;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> localButton;
    engine::Handle<engine::ui::Button> cloudButton;
    engine::Handle<engine::ui::Text> localInfo;
    engine::Handle<engine::ui::Text> cloudInfo;
    // Index 0 the device, 1 the cloud.
    std::array<engine::Handle<engine::Transform>, 2> chainChecks;
    std::array<engine::Handle<engine::ui::Image>, 2> chainActiveBgs;
    engine::Handle<engine::ui::Button> choseButton;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::Transform> panelScaler;
    engine::Handle<BackgroundClickHandler> background;
    // The object shown while the popup is open; the component's own object when unset.
    engine::Handle<engine::GameObject> root;

    // Queues a conflict for whichever scene runs; a newer one replaces it.
    static void ShowWhenAvailable(int cloudLevel, int cloudCoins, engine::DateTime cloudDate);

    // "Level: 5\nCoins: 120\nDate: 05/03/2024 14:07", the date as it is held.
    static std::string InfoText(int levelNumber, int coins, engine::DateTime date);
    // The side offered first: the device's when it is ahead, or level with at least the coins.
    static int PreselectedSide(int deviceLevel, int deviceCoins, int cloudLevel, int cloudCoins);

    // Wires the buttons and hides the popup.
    void Init();

    // The lobby's opening queue: a conflict is still queued.
    bool ShouldBeProcessed(bool isSessionStart) override;
    // Shows the queued conflict and calls onComplete once when the popup next hides; at once
    // when nothing is queued any more.
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return IsShown(); }
    // Each frame, from the scene's interface root.
    void ShowIfQueued();

    void SelectButton(int num);
    // Keeps the device's side (a forced save, not waited for) or takes the cloud's (waited for);
    // then hides.
    void Choose();
    void Hide();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] int SelectedIndex() const { return selectedIndex_; }
    // The conflict the popup shows.
    [[nodiscard]] const PendingCloudConflict::Conflict& Shown() const { return shown_; }

  private:
    void Show(const PendingCloudConflict::Conflict& conflict);
    engine::GameObject& Root() const;
    engine::Routine TakeCloudSide();

    PendingCloudConflict::Conflict shown_;
    std::function<void()> onHidden_;
    int selectedIndex_ = DeviceSide;
};

}  // namespace game
