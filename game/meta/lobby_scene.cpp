/*
 * Assembles the lobby: a screen canvas with the main panel, counters and lives, and a popup canvas
 * over it. Both managers sit on the screen canvas's object and receive handles to the core pieces.
 * The feature builders then get the finished core through LobbySceneParts and add their own
 * pieces. Nothing is started here; LobbyManager's Awake later runs the start-up over what was
 * stored, so the handles have to be set by then.
 */
#include "game/meta/lobby_scene.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/events/battle_pass_views.h"
#include "game/events/lava_event_views.h"
#include "game/events/lobby_event_views.h"
#include "game/events/race_event_views.h"
#include "game/flow/fade_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/level_interface.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/scene_widgets.h"
#include "game/level_ui/settings_panel.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_data_updater.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_offer_views.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/meta_widgets.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/out_of_lives_popup.h"
#include "game/meta/shop.h"
#include "game/meta/shop_view.h"
#include "game/online/online_lobby.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr float kTopBarY = -82;
constexpr float kColumnsTop = -210;
constexpr float kMiddleY = 60;
// Distance of the title from each screen edge: the side margin, a column's 220 and 40 of air. A
// wider column moves the title along with it.
constexpr float kTitleInset = look::kSideMargin + LobbyMainPanel::ColumnWidth + 40;

// Creates the panel's objects and fills its handles. Play and settings get empty handlers, as
// LobbyMainPanel::Init wires them.
LobbyMainPanel& BuildMainPanel(ui::Canvas& canvas) {
    ui::RectTransform& root = ui::MakeStretched(canvas.transform(), "LobbyMainPanel");
    auto& panel = root.gameObject().AddComponent<LobbyMainPanel>();

    ui::Button& settings = look::MakeRoundButton(
        root, 120, look::kSecondary,
        [](engine::Transform& at, float size) { icons::Gear(at, size, look::kTextLight); }, {}, "Settings");
    ui::Place(settings, {0, 1}, {look::kSideMargin, kTopBarY + 12});

    // The middle: the game's name and the next level, over a glow.
    ui::RectTransform& middle = ui::MakeRect(root, "Middle", {560, 760});
    ui::Place(middle, {0.5f, 0.5f}, {0, kMiddleY});
    // The name spans the room between the widget columns, with air on both sides: smaller on a
    // narrow screen, never touching a widget.
    ui::Text& title = look::MakeLabel(root, "Blomp Vevor", {560, 130}, 74, look::kTextLight);
    title.wrap = false;
    ui::RectTransform& titleRect = *title.rectTransform();
    titleRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    titleRect.SetPivot({0.5f, 1});
    // With the anchors at both side edges, the width here is relative to the parent's: a negative
    // value takes one inset off each side. The title hangs from the root rather than from Middle,
    // whose fixed width of 560 could not follow the screen.
    titleRect.SetSizeDelta({-2 * kTitleInset, 130});
    // 380 is half of Middle's height of 760, so the title's top edge lines up with Middle's.
    titleRect.SetAnchoredPosition({0, kMiddleY + 380});
    ui::Image& glow = ui::MakeCircle(middle, look::kPlate.WithAlpha(0.8f), 460, "Glow");
    glow.raycastTarget = false;
    ui::Place(glow, {0.5f, 0.5f}, {0, 10});
    ui::RectTransform& logo = ui::MakeRect(middle, "Logo", {400, 300});
    ui::Place(logo, {0.5f, 0.5f}, {0, 20});
    constexpr engine::Color kLogoColors[4] = {ui::Rgb(0xF25C6B), ui::Rgb(0xFCCC40), ui::Rgb(0x3FB6F2),
                                              ui::Rgb(0x6BD66B)};
    for (int i = 0; i < 4; ++i) {
        ui::RectTransform& part = icons::Part(logo, 140, kLogoColors[i]);
        // Lays the parts out two by two, with i % 2 as the column and the whole-number i / 2 as
        // the row: part 0 goes to (-75, 75), part 3 to (75, -75). Steps of 150 leave 10 between
        // parts of 140.
        ui::Place(part, {0.5f, 0.5f},
                  {static_cast<float>(i % 2) * 150 - 75, 75 - static_cast<float>(i / 2) * 150});
    }
    ui::Image& plate = ui::MakeImage(middle, look::kPlate, {460, 120}, "LevelPlate");
    plate.SetCornerRadius(60);
    plate.raycastTarget = false;
    ui::Place(plate, {0.5f, 0}, {0, 20});
    ui::Text& level = look::MakeLabel(plate.transform(), "LEVEL 1", {440, 110}, 64, look::kGold);

    ui::Button& play = look::MakeButton(root, "PLAY", {640, 170}, look::kPrimary, {}, "Play");
    ui::Place(play, {0.5f, 0}, {0, 300});

    ui::RectTransform& left = ui::MakeRect(root, "LeftColumn", {LobbyMainPanel::ColumnWidth, 1200});
    ui::Place(left, {0, 1}, {look::kSideMargin, kColumnsTop});
    ui::RectTransform& right = ui::MakeRect(root, "RightColumn", {LobbyMainPanel::ColumnWidth, 1200});
    ui::Place(right, {1, 1}, {-look::kSideMargin, kColumnsTop});

    panel.playButton = &play;
    panel.settingsButton = &settings;
    panel.labelLevel = &level;
    panel.leftColumn = &left;
    panel.rightColumn = &right;
    panel.middle = &middle;
    return panel;
}

}  // namespace

void BuildLobbyScene(engine::Engine& engine) {
    MakeSceneBasics(engine);
    ui::Canvas& screen = look::MakeSceneCanvas(engine, "LobbyCanvas", look::kHudOrder);
    ui::Canvas& popups = look::MakeSceneCanvas(engine, "PopupCanvas", look::kPopupOrder);
    auto& lobby = screen.gameObject().AddComponent<LobbyManager>();
    auto& interface = screen.gameObject().AddComponent<LobbyUiManager>();
    // LobbyUiManager and LobbyManager skip an empty handle during start-up, so a piece left
    // unassigned here simply never starts, with no error.
    lobby.uiManager = &interface;
    lobby.dataUpdateManager = &engine.CreateGameObject("DataUpdateManager").AddComponent<DataUpdateManager>();

    LobbyMainPanel& main = BuildMainPanel(screen);
    interface.lobbyMainPanel = &main;
    ui::Button* addCoins = nullptr;
    // Fills `addCoins` as an output, so the button can be handed over only after this call.
    interface.coinCounter = &MakeCoinsCounter(screen.transform(), addCoins);
    interface.btnAddCoins = addCoins;
    interface.livesWidget = &MakeLivesWidget(screen.transform());

    interface.settingsPanel = &MakeSettingsPanel(popups.transform());
    interface.shop = &MakeShop(popups.transform());
    interface.noAdsPanel = &BuildNoAdsOfferPanel(popups.transform());
    interface.rewardPanel = &MakeContentRewardPanel(engine);
    interface.outOfLivesPopup = &MakeOutOfLivesPopup(popups.transform());
    interface.messageBoxPanel = &MakeMessageBoxPanel(engine);
    interface.fadeManager = &MakeFadeManager(engine);

    // Lives only until this function returns. Builders may keep references to the objects it
    // names, but not to `parts` itself.
    LobbySceneParts parts{engine, screen.transform(), popups.transform(), lobby, interface, main};
    // Each feature adds its pieces here, one call each (see LobbyUiManager and LobbyMainPanel for
    // the registration of panels, queue elements and widgets).
    BuildOnlineLobbyPieces(parts);
    // The order of these calls sets the order in which objects are created, not started: start-up
    // functions and widgets run by their slots.
    BuildBattlePassLobbyPieces(parts);
    BuildLavaEventLobbyPieces(parts);
    BuildRaceEventLobbyPieces(parts);
    BuildLobbyWidgetsPieces(parts);
    BuildLobbyBadgesPieces(parts);
    BuildWheelOfFortuneLobbyPieces(parts);
    BuildChallengeEventLobbyPieces(parts);
    BuildCollectibleEventLobbyPieces(parts);
    BuildOfferLobbyPieces(parts);
    BuildTutorOverlayLobbyPieces(parts);
}

}  // namespace game
