#pragma once

namespace game {

struct LobbySceneParts;

// The online services' part of the lobby: the cloud-save conflict popup first in the opening
// queue and shown at once when a conflict comes later in the visit, the leaderboards popup with
// its lobby button and weekly-gift step, and the name popup (found by type).
void BuildOnlineLobbyPieces(LobbySceneParts& parts);

}  // namespace game
