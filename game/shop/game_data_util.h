#pragma once

namespace game {

class GameDataUtil {
  public:
    GameDataUtil() = delete;

    // The running scene's displayed balance catches up with the stored one (after spending coins):
    // the level scene's, else the lobby's.
    static void SyncGameVisualData();
};

}  // namespace game
