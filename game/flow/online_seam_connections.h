#pragma once

namespace game {

// Points the online services' hooks at the parts of the game they reach: the toast, and the
// fade of the running scene for a return to the lobby. Once per run, from the loader.
void ConnectOnlineSeams();

}  // namespace game
