/*
 * Keeps the enabled drawables and cameras and gathers a frame's commands from them into one sorted
 * list. Registering twice has no further effect, so nothing is drawn twice, and order of
 * registration decides the order of collection and which camera wins.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/text_layout.h"

namespace engine {

Vector2 ApproximateTextMeasurer::Measure(std::string_view rich, float fontSize) const {
    const std::string text = StripRichText(rich);
    std::size_t longest = 0;
    std::size_t current = 0;
    std::size_t lines = 1;
    for (const char c : text) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points, not bytes
            ++current;
        }
    }
    longest = std::max(longest, current);
    // "ab", a line break and "abc" at size 20 give 3 * 20 * 0.55 = 33 wide and 2 * 20 * 1.2 = 48
    // high; empty text still counts one line.
    return {static_cast<float>(longest) * fontSize * 0.55f, static_cast<float>(lines) * fontSize * 1.2f};
}

void RenderWorld::Register(Drawable& drawable) {
    if (std::find(drawables_.begin(), drawables_.end(), &drawable) == drawables_.end()) {
        drawables_.push_back(&drawable);
    }
}

void RenderWorld::Unregister(Drawable& drawable) {
    std::erase(drawables_, &drawable);
}

void RenderWorld::RegisterCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void RenderWorld::UnregisterCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_) {
        if (c->taggedMain) {
            return c;
        }
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderWorld::Collect(DrawList& out) {
    // Copy: a drawable may unregister itself while collecting.
    collecting_.assign(drawables_.begin(), drawables_.end());
    for (Drawable* d : collecting_) {
        // One drawable may also unregister another that is still to come, so the pointer is looked
        // up in the live list before it is used.
        if (std::find(drawables_.begin(), drawables_.end(), d) != drawables_.end()) {
            d->CollectDraws(out);
        }
    }
    out.Sort();
}

}  // namespace engine
