#include "game/meta/lobby_scene.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/scene_widgets.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_data_updater.h"
#include "game/meta/lobby_manager.h"

namespace game {

namespace ui = engine::ui;

void BuildLobbyScene(engine::Engine& engine) {
    MakeSceneBasics(engine);
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "LobbyCanvas", look::kHudOrder);
    auto& lobby = canvas.gameObject().AddComponent<LobbyManager>();
    ui::Button* addCoins = nullptr;
    lobby.coinCounter = &MakeCoinsCounter(canvas.transform(), addCoins);

    ui::Text& title = look::MakeLabel(canvas.transform(), "Blomp Vevor", {1000, 160}, 110, look::kTextLight);
    ui::Place(title, {0.5f, 1}, {0, -360});
    ui::RectTransform& star = icons::Star(canvas.transform(), 360);
    ui::Place(star, {0.5f, 0.5f}, {0, 180});
    ui::Text& level = look::MakeLabel(canvas.transform(), "LEVEL 1", {800, 110}, 80, look::kGold);
    ui::Place(level, {0.5f, 0.5f}, {0, -140});
    ui::Button& play = look::MakeButton(canvas.transform(), "PLAY", {620, 170}, look::kPrimary, {}, "Play");
    ui::Place(play, {0.5f, 0}, {0, 360});
    lobby.labelLevel = &level;
    lobby.btnPlay = &play;
    lobby.dataUpdateManager = &engine.CreateGameObject("DataUpdateManager").AddComponent<DataUpdateManager>();
    lobby.messageBoxPanel = &MakeMessageBoxPanel(engine);
    MakeFadeManager(engine);
}

}  // namespace game
