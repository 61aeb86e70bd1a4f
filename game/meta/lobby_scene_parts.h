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

}  // namespace game
