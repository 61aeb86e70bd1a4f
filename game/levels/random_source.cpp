/*
 * Forwards both draws to the engine's global generator, so the one shared instance holds no state
 * of its own.
 */
#include "game/levels/random_source.h"

#include "engine/random.h"

namespace game {

float EngineRandomSource::Value() {
    return engine::Random::Value();
}

int EngineRandomSource::Range(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

EngineRandomSource& EngineRandomSource::Instance() {
    static EngineRandomSource source;
    return source;
}

}  // namespace game
