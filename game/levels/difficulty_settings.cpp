/*
 * Evaluates piecewise-linear curves and builds the built-in tables of tile weight changes. Keys
 * are sorted once, in the curve's constructor, and Evaluate's binary search rests on that order.
 * The Shipped functions return a fresh value on each call, so a caller may change its copy freely.
 */
#include "game/levels/difficulty_settings.h"

#include <algorithm>

namespace game {

DesignerCurve::DesignerCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float DesignerCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    // NaN fails every comparison, so the negated test sends it here; past this point upper_bound
    // would return end() for it.
    if (!(time > keys_.front().time)) {  // also NaN
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Both ends are handled above, so next is neither begin() nor end() and the key before it
    // exists.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    // Between {0, 0.15} and {0.5, 0}, time 0.25 is half of the span and gives 0.075.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

LevelComplexityControllerSettingsScriptable LevelComplexityControllerSettingsScriptable::Shipped() {
    // Half way is the level as written; below it more whole tiles, above it more quartered ones.
    LevelComplexityControllerSettingsScriptable s;
    // The four changes of a group add up to zero at each key, and so between keys: at rate 0, 0.15
    // + 0.05 - 0.08 - 0.12. Keep that balance when tuning, or the whole weight shifts too.
    s.pickupOneWeightCurve = {{0, 0.15f}, {0.5f, 0}, {1, -0.1f}};
    s.pickupTwoWeightCurve = {{0, 0.05f}, {0.5f, 0}, {1, -0.05f}};
    s.pickupThreeWeightCurve = {{0, -0.08f}, {0.5f, 0}, {1, 0.07f}};
    s.pickupFourWeightCurve = {{0, -0.12f}, {0.5f, 0}, {1, 0.08f}};
    s.boardFillOneWeightCurve = {{0, 0.1f}, {0.5f, 0}, {1, -0.05f}};
    s.boardFillTwoWeightCurve = {{0, 0.03f}, {0.5f, 0}, {1, -0.03f}};
    s.boardFillThreeWeightCurve = {{0, -0.05f}, {0.5f, 0}, {1, 0.04f}};
    s.boardFillFourWeightCurve = {{0, -0.08f}, {0.5f, 0}, {1, 0.04f}};
    return s;
}

FirstTryLevelAdaptationSettingsScriptable FirstTryLevelAdaptationSettingsScriptable::Shipped() {
    // A player on a streak gets a little more to chew on.
    return {{{-0.03f, 0, 0.01f, 0.02f}, {-0.05f, -0.01f, 0.02f, 0.04f}, {-0.08f, -0.02f, 0.04f, 0.06f}}};
}

DynamicComplexityControllerSettingsScriptable DynamicComplexityControllerSettingsScriptable::Shipped() {
    // From level 10: a crowded board leans towards whole tiles, an open one towards quartered ones.
    DynamicComplexitySettingsScriptable settings;
    settings.oneTileFreeRate = 0.5f;
    // Rows must stay in ascending order of free cells; here too each row adds up to zero.
    settings.settings = {
        {0, {0.3f, 0.1f, -0.2f, -0.2f}},
        {3, {0.15f, 0.05f, -0.1f, -0.1f}},
        {6, {0, 0, 0, 0}},
        {12, {-0.05f, 0, 0.02f, 0.03f}},
    };
    DynamicComplexitySettingsPackScriptable pack;
    pack.intervalSettings = {{0, settings}};
    DynamicComplexityControllerSettingsScriptable s;
    s.levelIntervalSettings = {{10, pack}};
    return s;
}

}  // namespace game
