#pragma once

namespace game::prefs {

// Holds back the store saves of the persisted values written while it lives; the outermost batch
// saves once when it ends. Writes that belong together (a reward credited and the marker that it
// was claimed) thus reach the disk together, and a process killed in between keeps neither.
// Batches nest. Main thread only, as the store.
class SaveBatch {
  public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    [[nodiscard]] static bool Active();
};

// Saves the store now, or when the open batch ends.
void SaveStore();

}  // namespace game::prefs
