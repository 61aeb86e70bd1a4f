/*
 * Answers from the current engine at each call and caches nothing, so a resize shows at once.
 */
#include "engine/render/screen.h"

#include "engine/engine.h"

namespace engine {

int Screen::width() {
    return Engine::Current().screen().width;
}
int Screen::height() {
    return Engine::Current().screen().height;
}
Resolution Screen::currentResolution() {
    const auto& s = Engine::Current().screen();
    return {s.width, s.height, s.refreshRate};
}

}  // namespace engine
