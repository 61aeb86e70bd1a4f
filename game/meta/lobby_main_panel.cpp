/*
 * Runs the lobby's main screen: the play and settings buttons, the level label and the widgets set
 * in two side columns and the middle. AddWidget files each widget under its slot, with an optional
 * init callback, and attaches it to its area. Init then wires the buttons and runs the callbacks,
 * so widgets that rely on theirs must be added before it. From then on LateUpdate lays out both
 * columns again and again, closing the gaps of hidden widgets and shrinking columns that are too
 * tall.
 */
#include "game/meta/lobby_main_panel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/builders.h"
#include "game/flow/fade_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/level_ui/settings_panel.h"
#include "game/meta/lives_logic.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

namespace {

constexpr float kColumnSpacing = 28;

}  // namespace

void LobbyMainPanel::Init() {
    engine::Handle<LobbyMainPanel> self(this);
    if (engine::ui::Button* play = playButton.Get()) {
        play->onClick.Add([self] {
            if (LobbyMainPanel* panel = self.Get()) {
                panel->PlayClicked();
            }
        });
    }
    if (engine::ui::Button* settings = settingsButton.Get()) {
        settings->onClick.Add([self] {
            if (LobbyMainPanel* panel = self.Get()) {
                panel->SettingsClicked();
            }
        });
    }
    if (engine::ui::Text* level = labelLevel.Get()) {
        level->SetText(look::Bold("LEVEL " + std::to_string(GameData::Inst().GetCurrentLevelNumber())));
    }
    // Runs the callbacks in slot order and stops before ConversionOffer: a callback stored in that
    // slot or a later one is not run here. The check skips empty slots and widgets added without a
    // callback, as calling an empty std::function throws.
    for (std::size_t i = 0; i < static_cast<std::size_t>(LobbyWidgetSlot::ConversionOffer); ++i) {
        if (widgets_[i].init) {
            widgets_[i].init();
        }
    }
    // Widgets their Init hid leave their gap at once: the opening queue may point at the others
    // before this frame's layout.
    LayOutColumn(LobbyWidgetArea::Left);
    LayOutColumn(LobbyWidgetArea::Right);
}

void LobbyMainPanel::PlayClicked() {
    if (!playEnabled_) {
        return;
    }
    AudioManager::PlayClick();
    // Out of lives, the press ends here, after the click sound but before any scene change.
    if (LivesLogic::ShowOutOfLivesIfNeeded()) {
        return;
    }
    LobbyManager* lobby = LobbyManager::Instance();
    FadeManager* fade = lobby != nullptr ? lobby->GetUiManager().GetFadeManager() : nullptr;
    // Without a lobby or its fade manager the scene is loaded directly, so play still works, only
    // without the fade.
    if (fade != nullptr) {
        fade->SwitchToScene(SceneType::Game);
    } else {
        engine().LoadScene(static_cast<int>(SceneType::Game));
    }
}

void LobbyMainPanel::SettingsClicked() {
    LobbyManager* lobby = LobbyManager::Instance();
    if (SettingsPanel* settings = lobby != nullptr ? lobby->GetUiManager().GetSettingsPanel() : nullptr) {
        settings->Show();
    }
    AudioManager::PlayClick();
}

void LobbyMainPanel::AddWidget(LobbyWidgetSlot slot, LobbyWidgetArea area, engine::ui::RectTransform& widget,
                               std::function<void()> init) {
    if (slot >= LobbyWidgetSlot::Count) {
        return;
    }
    // A slot holds one widget: adding another replaces the entry, and the earlier widget no longer
    // takes part in the layout.
    widgets_[static_cast<std::size_t>(slot)] = Widget{&widget, area, std::move(init)};
    engine::ui::RectTransform* parent = area == LobbyWidgetArea::Left    ? leftColumn.Get()
                                        : area == LobbyWidgetArea::Right ? rightColumn.Get()
                                                                         : middle.Get();
    if (parent != nullptr) {
        widget.transform().SetParent(&parent->transform(), false);
    }
    if (area == LobbyWidgetArea::Middle) {
        engine::ui::Place(widget, {0.5f, 0.5f});
    } else {
        LayOutColumn(area);
    }
}

engine::ui::RectTransform* LobbyMainPanel::GetWidget(LobbyWidgetSlot slot) const {
    return slot < LobbyWidgetSlot::Count ? widgets_[static_cast<std::size_t>(slot)].rect.Get() : nullptr;
}

void LobbyMainPanel::LateUpdate() {
    // Done after the widgets' own updates, so one that was hidden, shown or resized in them moves
    // its neighbours in the same frame.
    LayOutColumn(LobbyWidgetArea::Left);
    LayOutColumn(LobbyWidgetArea::Right);
}

void LobbyMainPanel::LayOutColumn(LobbyWidgetArea area) {
    std::vector<engine::ui::RectTransform*> shown;
    float height = 0;
    // Array order is slot order, so a lower slot sits higher in the column. The spacing is added
    // only between widgets, not before the first.
    for (const Widget& widget : widgets_) {
        engine::ui::RectTransform* rect = widget.rect.Get();
        if (rect != nullptr && widget.area == area && rect->gameObject().activeSelf()) {
            height += (shown.empty() ? 0 : kColumnSpacing) + rect->sizeDelta().y;
            shown.push_back(rect);
        }
    }
    // A column of many widgets shrinks them to end above the level's row and its badges.
    const float room = ColumnRoom(area);
    // Only ever shrinks, and leaves the size alone when the column is empty or there is no room to
    // measure. Two widgets 186 high need 186 + 28 + 186 = 400; with room for 300 the scale is
    // 0.75, the second starts at 214 * 0.75 = 160.5 and its 139.5 end exactly at 300.
    const float fit = height > 0 && room > 0 ? std::min(1.0f, room / height) : 1.0f;
    float y = 0;
    for (engine::ui::RectTransform* rect : shown) {
        rect->SetLocalScale({fit, fit, 1});
        engine::ui::Place(*rect, {0.5f, 1}, {0, -y});
        y += (rect->sizeDelta().y + kColumnSpacing) * fit;
    }
}

float LobbyMainPanel::ColumnRoom(LobbyWidgetArea area) const {
    const engine::ui::RectTransform* column =
        area == LobbyWidgetArea::Left ? leftColumn.Get() : rightColumn.Get();
    const engine::ui::RectTransform* level =
        widgets_[static_cast<std::size_t>(LobbyWidgetSlot::Level)].rect.Get();
    if (column == nullptr) {
        return 0;
    }
    const float scale = column->lossyScale().y;
    // With no visible level row to stop at, or a scale that cannot be divided by, the column's own
    // height is the room.
    if (level == nullptr || !level->gameObject().activeInHierarchy() || scale <= 0) {
        return column->sizeDelta().y;
    }
    const engine::Rect top = column->screenRect();
    const engine::Rect row = level->screenRect();
    // Top edge of the column minus top edge of the level row, turned from screen units into the
    // column's own, which sizes and spacing use. Edges at 1800 and 600 with scale 2 give 600, less
    // the spacing of 28 leaves 572.
    return (top.y + top.height - (row.y + row.height)) / scale - kColumnSpacing;
}

}  // namespace game
