#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class LobbyMainPanel;
class LobbyManager;
class LobbyUiManager;

// What a feature's builder receives to place its panels and widgets into the lobby scene.
struct LobbySceneParts {
    engine::Engine& engine;
    // The lobby screen, and the canvas of the popups over it.
    engine::Transform& screen;
    engine::Transform& popups;
    LobbyManager& manager;
    LobbyUiManager& ui;
    LobbyMainPanel& mainPanel;
};

// The lobby scene's objects, as the scene holds them: the top bar with coins and lives, the main
// panel with Play and settings, the popups, the toast and the fade, then each feature's pieces.
void BuildLobbyScene(engine::Engine& engine);

}  // namespace game
