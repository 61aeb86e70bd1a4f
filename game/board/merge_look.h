#pragma once

#include <algorithm>

#include "engine/tween/ease.h"

namespace game {

// How merged parts vanish, from the designers' merge settings: they lift, then shrink (or, when
// they count for a level target, shrink to a piece that flies to its counter), gathering at
// their group's middle first.
struct MergeLook {
    float mergeScaleRateZ = 1.4f;
    float mergeUpScaleDurationRatio = 0.5f;
    engine::tween::Ease mergeUpScaleEase = engine::tween::Ease::OutSine;
    engine::tween::Ease mergeDownScaleEase = engine::tween::Ease::OutSine;
    bool enableHighlight = true;
    float highlightDelayRate = 1;
    float shiftDelayDurationRate = 0.2f;
    float shiftDurationRate = 0.5f;
    // How long a vanished part's burst shows, and when it starts after its group.
    float destroyEffectDuration = 0.6f;
    float destroyEffectDelay = 0.3f;

    // A flying piece's time to its counter: quicker close by, never above 0.85 s.
    static float FlightTime(float distance) {
        return distance < 2.5f ? 0.35f + 0.5f * distance / 2.5f : 0.85f;
    }
};

}  // namespace game
