#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

// Screen positions are in pixels with the origin at the bottom left, y up.
enum class PointerPhase { Down, Move, Up };

struct PointerSample {
    PointerPhase phase;
    Vector2 position;
};

enum class Key { Escape, Space, Return, Backspace, Left, Right, Up, Down };

// One pointer (mouse or a single touch) and a few keys. The window host or a test queues raw
// samples; they take effect at the start of the next frame's Input phase, in order.
class InputState {
  public:
    void QueuePointer(PointerSample sample) { queued_.push_back(sample); }
    void QueueKey(Key key, bool down) { queuedKeys_.push_back({key, down}); }
    void QueueText(std::uint32_t codepoint) { queuedText_.push_back(codepoint); }

    // Called by the engine at the start of the Input phase.
    void BeginFrame();

    [[nodiscard]] bool GetMouseButton(int button) const { return button == 0 && held_; }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_; }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_; }
    [[nodiscard]] Vector2 mousePosition() const { return position_; }
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKey(Key key) const;
    // Characters typed this frame (UTF-32), for text entry.
    [[nodiscard]] const std::vector<std::uint32_t>& typedText() const { return text_; }
    // Pointer samples of this frame, in order; the event system reads them.
    [[nodiscard]] const std::vector<PointerSample>& frameSamples() const { return samples_; }

    bool multiTouchEnabled = false;

  private:
    struct KeySample {
        Key key;
        bool down;
    };
    std::vector<PointerSample> queued_;
    std::vector<KeySample> queuedKeys_;
    std::vector<std::uint32_t> queuedText_;
    std::vector<PointerSample> samples_;
    std::vector<std::uint32_t> text_;
    std::vector<Key> keysDown_;
    std::vector<Key> keysHeld_;
    Vector2 position_{};
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
};

// Static view of the running engine's input.
class Input {
  public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
