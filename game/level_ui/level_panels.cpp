/*
 * Builds the settings popup, the restart confirmation, the debug bar and the hint pill out of
 * engine UI widgets. Each builder creates its widgets under the transform it is given, adds the
 * panel component to the root object, stores the controls in that component's public fields and
 * returns a reference to it. A control that is not stored there has to be looked up in the scene
 * instead. Positions are fixed offsets from a card or bar edge, so changing one size usually means
 * rechecking its neighbours.
 */
#include "game/level_ui/level_panels.h"

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/events/debug_cheats.h"
#include "game/level_ui/debug_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/online/cloud_save_sign_in_panel.h"
#include "game/online/online_panels.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

using IconBuilder = std::function<void(engine::Transform&, float)>;

// Shared by the settings and restart cards. Rows are 920 - 120 = 800 wide, leaving 60 on either
// side when centred.
constexpr float kCardWidth = 920;
constexpr float kRowWidth = kCardWidth - 120;

// `y` is measured from the card's top edge and negative values go down. The callers step by 170,
// so rows of the default height of 150 sit 20 apart.
ui::Image& Row(ui::Image& card, const std::string& name, float y, float height = 150) {
    ui::Image& row = ui::MakeImage(card.transform(), look::kPanelInset, {kRowWidth, height}, name);
    row.SetCornerRadius(32);
    // Rows are only a backdrop; keeping them out of raycasts leaves pointer hits to the controls
    // on top.
    row.raycastTarget = false;
    ui::Place(row, {0.5f, 1}, {0, y});
    return row;
}

// Fills the left end of a row and leaves the right end to the caller. The badge takes 100 units
// from 26, so it ends at 126 and the label starts at 150.
void RowTitle(ui::Image& row, const std::string& name, const IconBuilder& icon) {
    ui::Image& badge = ui::MakeCircle(row.transform(), look::kSecondary, 100, "Badge");
    badge.raycastTarget = false;
    ui::Place(badge, {0, 0.5f}, {26, 0});
    icon(badge.transform(), 70);
    ui::Text& label = look::MakeLabel(row.transform(), name, {360, 90}, look::kCounterSize, look::kTextDark,
                                      true, ui::TextAnchor::MiddleLeft);
    ui::Place(label, {0, 0.5f}, {150, 0});
}

// A row of the settings popup: an icon, its name and an on/off switch.
ui::Button& SwitchRow(ui::Image& card, const std::string& name, float y, const IconBuilder& icon) {
    ui::Image& row = Row(card, name, y);
    RowTitle(row, name, icon);
    ui::Button& toggle = look::MakeButton(row.transform(), "ON", {200, 100}, look::kPrimary, {}, "Switch");
    ui::Place(toggle, {1, 0.5f}, {-26, 0});
    return toggle;
}

}  // namespace

// The popup struct is copied into the panel, while `card` refers to the widget itself and not to
// the local struct.
SettingsPanel& BuildSettingsPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "SettingsPanel", {kCardWidth, 1230}, "SETTINGS");
    auto& panel = popup.root->AddComponent<SettingsPanel>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    panel.btnClose = &look::MakeCloseButton(card, {});
    panel.btnSound = &SwitchRow(
        card, "Sound", -180, [](engine::Transform& at, float s) { icons::Speaker(at, s, look::kTextLight); });
    panel.btnHaptic = &SwitchRow(card, "Vibration", -350, [](engine::Transform& at, float s) {
        icons::Vibration(at, s, look::kTextLight);
    });
    panel.btnNotifications = &SwitchRow(card, "Reminders", -520, [](engine::Transform& at, float s) {
        icons::Bell(at, s, look::kTextLight);
    });

    // Assembled from Row and RowTitle directly because its right end holds a text field where
    // SwitchRow would put a button.
    ui::Image& nameRow = Row(card, "Name", -690);
    RowTitle(nameRow, "Name", [](engine::Transform& at, float s) { icons::Crown(at, s); });
    ui::InputFieldStyle style;
    style.background = look::kPanel;
    style.cornerRadius = look::kButtonCorner;
    style.text = {look::kBodySize, look::kTextDark, ui::TextAnchor::MiddleCenter};
    style.placeholderColor = look::kTextMuted;
    ui::InputField& field = ui::MakeInputField(nameRow.transform(), {330, 100}, "Name", style, "NameField");
    ui::Place(field, {1, 0.5f}, {-26, 0});
    panel.nameField = &field;

    // Continues the row spacing (-690 - 170 = -860) and takes the row width, so the sign-in block
    // lines up with the rows above it.
    CloudSaveSignInPanel& signIn = BuildCloudSaveSignInPanel(card.transform(), kRowWidth);
    ui::Place(signIn, {0.5f, 1}, {0, -860});
    panel.signInPanel = &signIn;

    // Anchored to the card's bottom edge, unlike the rows, so a change of card height moves it
    // relative to them.
    ui::Button& restore =
        look::MakeButton(card.transform(), "Restore purchases", {500, 100}, look::kSecondary, {}, "Restore");
    ui::Place(restore, {0.5f, 0}, {0, 30});
    panel.btnRestore = &restore;
    ui::Text& version =
        look::MakeLabel(card.transform(), "", {kRowWidth, 50}, look::kSmallSize, look::kTextMuted, false);
    ui::Place(version, {0.5f, 0}, {0, 16});
    // The label is created empty; this pointer is how its text can be set afterwards.
    panel.versionText = &version;
    return panel;
}

RestartPanel& BuildRestartPanel(engine::Transform& canvas) {
    look::Popup popup = look::MakePopup(canvas, "RestartPanel", {kCardWidth, 760}, "RESTART?");
    auto& panel = popup.root->AddComponent<RestartPanel>();
    ui::Image& card = *popup.card;
    panel.popup = popup;
    ui::Image& badge = ui::MakeCircle(card.transform(), look::kSecondary, 170, "Badge");
    badge.raycastTarget = false;
    ui::Place(badge, {0.5f, 1}, {0, -180});
    icons::Retry(badge.transform(), 120, look::kTextLight);
    ui::Text& question = look::MakeLabel(card.transform(), "Start this level over from the beginning?",
                                         {kCardWidth - 140, 110}, look::kBodySize, look::kTextDark, false);
    // The sentence may need more than the 780 units of its box, so it is allowed to break onto a
    // second line.
    question.wrap = true;
    ui::Place(question, {0.5f, 1}, {0, -370});
    ui::Button& back = look::MakeButton(card.transform(), "PLAY ON", {380, look::kMainButtonHeight},
                                        look::kPrimary, {}, "BackToGame");
    // Both buttons are 380 wide and centred 205 either side of the middle, so their inner edges
    // are at -15 and 15, a gap of 30.
    ui::Place(back, {0.5f, 0}, {-205, 70});
    ui::Button& restart = look::MakeButton(card.transform(), "RESTART", {380, look::kMainButtonHeight},
                                           look::kDanger, {}, "Restart");
    ui::Place(restart, {0.5f, 0}, {205, 70});
    panel.btnBackToGame = &back;
    panel.btnRestart = &restart;
    return panel;
}

DebugPanel& BuildDebugPanel(engine::Transform& canvas) {
    // A bar between the tray and the banner, clear of the board.
    ui::Image& bar = ui::MakeImage(canvas, look::kPlate.WithAlpha(0.9f), {1040, 86}, "DebugPanel");
    bar.SetCornerRadius(30);
    bar.raycastTarget = false;
    ui::Place(bar, {0.5f, 0}, {0, 150});
    auto& panel = bar.gameObject().AddComponent<DebugPanel>();
    engine::Transform& at = bar.transform();
    panel.levelName = &look::MakeLabel(at, "", {150, 36}, 26, look::kTextLight, false);
    ui::Place(*panel.levelName, {0, 1}, {14, -4});
    panel.stepCount = &look::MakeLabel(at, "0", {150, 44}, 38, look::kGold);
    ui::Place(*panel.stepCount, {0, 0}, {14, 2});
    // Left edge of the next button. The level name and step count occupy 14 to 164, so the buttons
    // start just past them.
    float x = 176;
    // Places a button at `x` and advances it by 144, the width of 136 plus a gap of 8, so the
    // order of the calls is the order on screen. With all six buttons the last starts at 176 + 5 *
    // 144 = 896 and ends at 1032, inside the bar's 1040; a seventh would not fit.
    const auto next = [&at, &x](const std::string& label) -> ui::Button& {
        ui::Button& button = look::MakeButton(at, label, {136, 70}, look::kSecondary, {}, label);
        ui::Place(button, {0, 0.5f}, {x, 0});
        x += 144;
        return button;
    };
#if BLOMP_DEBUG_CHEATS
    // Without the cheats these three fields are left as DebugPanel initialises them, and the
    // remaining buttons close up to the left, with COLOR at 176.
    panel.btnPrevLevel = &next("PREV");
    panel.btnNextLevel = &next("NEXT");
    panel.btnWin = &next("WIN");
#endif
    panel.btnNextColorScheme = &next("COLOR");
    panel.btnZoomIn = &next("IN");
    panel.btnZoomOut = &next("OUT");
    return panel;
}

HintController& BuildHint(engine::Transform& parent) {
    // One line, low enough for the band between a tall board and the tray.
    ui::RectTransform& root = ui::MakeRect(parent, "HintController", {860, 84});
    auto& hint = root.gameObject().AddComponent<HintController>();
    ui::Image& pill = ui::MakeImage(root, look::kPlate.WithAlpha(0.92f), {860, 84}, "Hint");
    pill.SetCornerRadius(42);
    pill.raycastTarget = false;
    ui::Text& text =
        look::MakeLabel(pill.transform(), "", {810, 64}, look::kBodySize, look::kTextLight, true);
    text.wrap = false;
    hint.hint = &pill.gameObject();
    hint.hintText = &text;
    // Called after both fields above are assigned, so the pill and its text are already reachable
    // from the controller.
    hint.SetHintType(HintType::MatchColors);
    // Only the pill is hidden. The controller sits on the root, which stays active, so hiding the
    // hint does not switch off the component that shows it.
    pill.gameObject().SetActive(false);
    return hint;
}

}  // namespace game
