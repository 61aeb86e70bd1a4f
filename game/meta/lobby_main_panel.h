#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

// The lobby's feature widgets, in the order the main panel starts them; the conversion and
// collectible widgets are started by their own features.
enum class LobbyWidgetSlot : std::uint8_t {
    Level,
    LavaEvent,
    ChainOffer,
    WheelOfFortune,
    BattlePass,
    ChallengeEvent,
    RaceEvent,
    Leaderboards,
    ConversionOffer,
    CollectibleEvent,
    Count
};

// Where a widget stands: the columns down the lobby's sides, or the middle above Play.
enum class LobbyWidgetArea : std::uint8_t { Left, Right, Middle };

// The lobby screen under the top bar: Play, settings and the feature widgets.
//
// A feature puts its widget on the screen while the scene is built:
//   mainPanel.AddWidget(LobbyWidgetSlot::BattlePass, LobbyWidgetArea::Right, widgetRect,
//                       [&widget] { widget.Init(); });
// Side columns stack their shown widgets top down in slot order, smaller when that many would
// reach down to the level's row.
class LobbyMainPanel final : public engine::GameBehaviour {
  public:
    static constexpr float ColumnWidth = 220;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> playButton;
    engine::Handle<engine::ui::Button> settingsButton;
    // The next level's number, until the level widget takes the middle.
    engine::Handle<engine::ui::Text> labelLevel;
    engine::Handle<engine::ui::RectTransform> leftColumn;
    engine::Handle<engine::ui::RectTransform> rightColumn;
    engine::Handle<engine::ui::RectTransform> middle;

    // Wires Play and settings, then starts the widgets in slot order.
    void Init();
    // While false, Play does nothing (a stage gift is being presented).
    void SetPlayButtonEnabled(bool isEnabled) { playEnabled_ = isEnabled; }
    [[nodiscard]] bool IsPlayButtonEnabled() const { return playEnabled_; }
    // Out of lives opens the out-of-lives popup; otherwise the level scene fades in.
    void PlayClicked();
    void SettingsClicked();

    // Places `widget` in `area` and runs `init` (if any) at the widget's place of Init.
    void AddWidget(LobbyWidgetSlot slot, LobbyWidgetArea area, engine::ui::RectTransform& widget,
                   std::function<void()> init);
    [[nodiscard]] engine::ui::RectTransform* GetWidget(LobbyWidgetSlot slot) const;

    // Hidden widgets leave no gap in their column.
    void LateUpdate() override;

  private:
    struct Widget {
        engine::Handle<engine::ui::RectTransform> rect;
        LobbyWidgetArea area = LobbyWidgetArea::Middle;
        std::function<void()> init;
    };
    void LayOutColumn(LobbyWidgetArea area);
    // Canvas units from the column's top to the level's row, less a gap; the column's own height
    // without a level widget.
    [[nodiscard]] float ColumnRoom(LobbyWidgetArea area) const;

    std::array<Widget, static_cast<std::size_t>(LobbyWidgetSlot::Count)> widgets_{};
    bool playEnabled_ = true;
};

}  // namespace game
