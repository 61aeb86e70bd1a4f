/*
 * Pairs each scene's name with the function that fills it, and holds the loader scene's builder.
 * That builder first places the service objects the boot relies on, then draws the logo, title and
 * progress bar, and last adds the LoaderController, which drives the bar and leaves for the next
 * scene.
 */
#include "game/flow/scene_table.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/flow/game_scene.h"
#include "game/flow/loader_controller.h"
#include "game/flow/lobby_scene.h"
#include "game/services/cloud_save_manager.h"
#include "game/services/notifications_manager.h"
#include "game/state/player_records.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

namespace {

namespace ui = engine::ui;

void BuildLoaderScene(engine::Engine& engine) {
    // Shapes the player's booster stock when the player data is first built, below.
    engine.CreateGameObject("BoostersConfig").AddComponent<BoostersConfig>().configs =
        BoostersConfig::LoadShippedConfigs();
    // The kit's object is placed before the LoaderController, whose coroutine polls the kit's
    // start-up state.
    engine.CreateGameObject("ZarnKit").AddComponent<kit::ZarnKit>();
    CloudSaveManager::Place(engine);
    NotificationsManager::Place(engine);
    auto& camera = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.backgroundColor = look::kNavyTop;
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "LoaderCanvas", look::kHudOrder);
    ui::RectTransform& logo = ui::MakeRect(canvas.transform(), "Logo", {600, 300});
    ui::Place(logo, {0.5f, 0.5f}, {0, 260});
    constexpr engine::Color kLogoColors[3] = {ui::Rgb(0xF25C6B), ui::Rgb(0xFCCC40), ui::Rgb(0x3FB6F2)};
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& part = icons::Part(logo, 150, kLogoColors[i]);
        // Centres the three parts on the middle one and lifts it: i = 0 lands at (-170, 0), i = 1
        // at (0, 30) and i = 2 at (170, 0).
        ui::Place(part, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 170, i == 1 ? 30.0f : 0.0f});
    }
    ui::Text& title = look::MakeLabel(canvas.transform(), "Blomp Vevor", {1000, 160}, 110, look::kTextLight);
    ui::Place(title, {0.5f, 0.5f}, {0, 40});
    ui::Image& track = ui::MakeImage(canvas.transform(), look::kPlate, {700, 44}, "ProgressTrack");
    track.SetCornerRadius(22);
    ui::Place(track, {0.5f, 0}, {0, 360});
    // A child of the track with the same size and corner radius, so a full bar covers the track
    // exactly. The radius of 22 is half the height of 44, which makes the ends round.
    ui::Image& fill = ui::MakeImage(track.transform(), look::kPrimary, {700, 44}, "Progress");
    fill.SetCornerRadius(22);
    fill.fillMethod = engine::FillMethod::Horizontal;
    auto& loader = engine.CreateGameObject("LoaderController").AddComponent<LoaderController>();
    // UpdateProgress checks this handle before using it, so a progress update that comes before
    // this assignment only stores its value.
    loader.imgProgress = &fill;
}

}  // namespace

// LoaderController passes a SceneType cast to int to LoadScene, so the order of these rows has to
// agree with that enum.
std::vector<engine::SceneDefinition> BuildSceneTable() {
    return {
        {"Loader", BuildLoaderScene},
        {"Lobby", BuildLobbyScene},
        {"Game", BuildGameScene},
    };
}

}  // namespace game
