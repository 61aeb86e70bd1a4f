#pragma once

namespace game {

// The lobby's challenge ladder panel. A challenge level won or lost asks the next lobby visit to
// open it first; the panel itself comes with the lobby.
class ChallengeEventPanel {
  public:
    // Memory only; read and cleared by the lobby.
    static inline bool ForcePanelInLobby = false;
};

}  // namespace game
