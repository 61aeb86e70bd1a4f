#pragma once

#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// The engine's calls into scene objects: what one throws is logged and the frame goes on.
template <class F>
void Engine::Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace engine
