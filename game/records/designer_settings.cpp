/*
 * Evaluates a curve by scanning its keys in order for the first one at or after the given time.
 */
#include "game/records/designer_settings.h"

namespace game {

float DesignerCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& from = keys[i - 1];
        const CurveKey& to = keys[i];
        if (time <= to.time) {
            const float span = to.time - from.time;
            if (span <= 0) {
                return to.value;
            }
            // Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.25 = 12.5.
            return from.value + (to.value - from.value) * ((time - from.time) / span);
        }
    }
    return keys.back().value;
}

}  // namespace game
