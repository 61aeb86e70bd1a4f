/*
 * Supplies the built-in level names, complexity steps and tolerance values. Each function builds
 * its object on the first call in a function-local static and then returns a reference to that
 * same object, so the references stay valid until the program shuts down.
 */
#include "game/levels/level_game_config.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr int kShippedCampaignLevels = 40;
constexpr int kShippedInfiniteLevels = 12;

}  // namespace

const LevelsConfig& ShippedLevelsConfig() {
    static const LevelsConfig config = [] {
        LevelsConfig c;
        for (int i = 1; i <= kShippedCampaignLevels; ++i) {
            // Numbers start at 1, so the list runs from "Level 1" to "Level 40".
            c.levels.push_back(fmt::format("Level {}", i));
        }
        return c;
    }();
    return config;
}

const InfiniteLevelsConfig& ShippedInfiniteLevelsConfig() {
    static const InfiniteLevelsConfig config = [] {
        InfiniteLevelsConfig c;
        for (int i = 1; i <= kShippedInfiniteLevels; ++i) {
            c.levels.push_back(fmt::format("Level Inf {}", i));
        }
        // A gentle first pass over the cycle, then a repeating wave that peaks in a hard level.
        c.complexities = {{0.2f, false, false}, {0.3f, false, false}, {0.35f, false, false},
                          {0.45f, true, false}, {0.4f, false, false}, {0.5f, false, false}};
        // Rates climb and dip in turn, with 0.95 as the peak of the wave.
        c.cycledComplexities = {{0.5f, false, false},  {0.6f, false, false}, {0.75f, true, false},
                                {0.55f, false, false}, {0.7f, false, false}, {0.95f, true, false}};
        return c;
    }();
    return config;
}

const LevelToleranceConfig& ShippedLevelToleranceConfig() {
    static const LevelToleranceConfig config{
        // Each loss in a row moves more weight onto tiles of fewer parts.
        {{0.08f, 0.04f, -0.04f, -0.08f}, {0.14f, 0.06f, -0.08f, -0.12f}, {0.2f, 0.08f, -0.12f, -0.16f}},
        {{0.05f, 0.25f}, {0.1f, 0.4f}, {0.15f, 0.6f}},
        2,
    };
    return config;
}

const std::vector<float>& DefaultDynamicComplexityToleranceRates() {
    // The rates come from the record's own default values; they are copied because the temporary
    // record is gone after this statement.
    static const std::vector<float> rates = LevelGameConfig{}.dynamicComplexityToleranceRates;
    return rates;
}

}  // namespace game
