/*
 * Works out the flight of a merged part to a chained cover, and shakes the parts on the board with
 * waves. A flight stores only its start values; position and scale are computed afresh from the
 * time asked for, and all of them take their phases from TimesOf, so that motion, pulse and
 * landing agree. The wave functions reach the parts through ForEachFilledPart and add punches to
 * their jiggle bones.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/board/board_controller.h"

namespace game {

namespace {

using engine::tween::Ease;

// Eased progress of a phase: 2 seconds into a phase of 4 evaluates the ease at 0.5. A phase
// without length becomes a step from 0 to 1 at `start`, which avoids dividing by zero.
float Eased(Ease ease, double now, double start, float duration) {
    if (duration <= 0) {
        return now >= start ? 1.0f : 0.0f;
    }
    return engine::tween::EvaluateEase(ease, static_cast<float>((now - start) / duration));
}

// moveStart and pulseStart are moments on the clock; the other three are lengths.
struct FlightTimes {
    double moveStart = 0;
    float back = 0;
    float gather = 0;
    float flight = 0;
    double pulseStart = 0;
};

FlightTimes TimesOf(const ChainFlight& f, const MergeLook& look) {
    constexpr float d = BoardController::kChainFlightMergeDuration;
    FlightTimes t;
    t.moveStart = f.startsAt + look.shiftDelayDurationRate * d;
    // Back and gather together last 1.25 shifts, while the pulse starts after one. With a shift of
    // 0.4 they take 0.2 and 0.3, so the pulse begins 0.1 before the flight does.
    t.back = look.shiftDurationRate * d * 0.5f;
    t.gather = look.shiftDurationRate * d * 0.75f;
    t.flight = MergeLook::FlightTime(engine::Vector2::Distance(f.gather, f.target));
    t.pulseStart = t.moveStart + look.shiftDurationRate * d;
    return t;
}

}  // namespace

engine::Vector3 ChainFlight::PositionAt(double now, const MergeLook& look) const {
    const FlightTimes t = TimesOf(*this, look);
    // The part first recoils by a fifth of its distance from the gathering point: from x 3 with
    // the gathering point at x 1 it backs off to 3.4.
    const engine::Vector3 backOff =
        from + engine::Vector3{(from.x - gather.x) * 0.2f, (from.y - gather.y) * 0.2f, 0};
    const engine::Vector3 gathered{gather.x, gather.y, -1};
    const engine::Vector3 onCover{target.x, target.y, 0};
    if (now < t.moveStart) {
        return from;
    }
    // `at` steps from the start of one phase to the start of the next, so each test needs the
    // additions before it.
    double at = t.moveStart;
    if (now < at + t.back) {
        return engine::Vector3::Lerp(from, backOff, Eased(Ease::OutQuad, now, at, t.back));
    }
    at += t.back;
    if (now < at + t.gather) {
        return engine::Vector3::Lerp(backOff, gathered, Eased(Ease::InCubic, now, at, t.gather));
    }
    at += t.gather;
    return engine::Vector3::Lerp(gathered, onCover, Eased(Ease::InCubic, now, at, t.flight));
}

engine::Vector2 ChainFlight::ScaleAt(double now, const MergeLook& look) const {
    constexpr float d = BoardController::kChainFlightMergeDuration;
    const FlightTimes t = TimesOf(*this, look);
    const double shrinkStart = startsAt + look.mergeUpScaleDurationRatio * d;
    const float k = Eased(Ease::OutCubic, now, shrinkStart, 0.2f);
    // Both sides head for 0.35 whatever the part's size: a width of 0.8 is 0.575 at k 0.5.
    engine::Vector2 scale{w + (0.35f - w) * k, h + (0.35f - h) * k};
    if (now >= t.pulseStart) {
        const float up = Eased(Ease::InCubic, now, t.pulseStart, 0.6f * t.flight);
        const float down = Eased(Ease::InCubic, now, t.pulseStart + 0.6f * t.flight, 0.4f * t.flight);
        // The swell takes the first 60% of the flight time and the partial shrink the rest. With
        // both at 1, 0.14 remains, so a side of 0.35 ends at 0.49.
        const float pulse = 0.245f * up - 0.105f * down;
        scale += engine::Vector2{pulse, pulse};
    }
    if (now >= landsAt) {
        scale = scale * (1 - Eased(Ease::InCubic, now, landsAt, kShrinkAfterLanding));
    }
    return scale;
}

ChainFlight BoardController::MakeChainFlight(const ChainedTileEntity& cover, const CellEntity& cell,
                                             const BlompEntity& blomp) const {
    const double now = Now();
    ChainFlight flight;
    flight.cover = const_cast<ChainedTileEntity*>(&cover);
    flight.createdAt = now;
    flight.startsAt = now + flyToChainDelay_;
    flight.colorId = blomp.GetId();
    const PartRect rect = blomp.RectAt(now);
    flight.w = rect.w;
    flight.h = rect.h;
    flight.from = blomp.WorldCentreAt(now);
    const engine::Vector2 own{flight.from.x, flight.from.y};
    // Without a gathering point the part gathers at its own centre, so the recoil is zero.
    flight.gather = blomp.GetDestroyTargetPoint().value_or(own);
    const engine::Vector3 coverAt = board_.GetTargetWorldPos(cell);
    flight.target = {coverAt.x, coverAt.y};
    // TimesOf reads startsAt, gather and target, so these must be set before this call.
    const FlightTimes t = TimesOf(flight, settings_.mergeLook);
    flight.landsAt = t.moveStart + t.back + t.gather + t.flight;
    return flight;
}

void BoardController::ShowWaveAnimation(engine::Vector3 source, WaveType type) {
    const WaveData* preset = nullptr;
    switch (type) {
        case WaveType::Hammer:
            preset = &DynamicWaveInfo::GetHammerData();
            break;
        case WaveType::Rocket:
            preset = &DynamicWaveInfo::GetRocketData();
            break;
    }
    // An unlisted type throws before any part has been touched.
    if (preset == nullptr) {
        throw std::invalid_argument("Unknown type: " + std::to_string(static_cast<int>(type)));
    }
    const double now = Now();
    ForEachFilledPart([&](BlompEntity& part) {
        const engine::Vector3 at = part.WorldCentreAt(now);
        const DynamicWaveInfo::Push push =
            DynamicWaveInfo::PushAt(*preset, engine::Vector3::Distance(source, at));
        if (push.power <= 0) {
            return;
        }
        part.GetJiggleBone().AddPunch((at - source).Normalized() * push.power, preset->damping,
                                      preset->elasticity, preset->stiffness, now + push.delay);
    });
}

void BoardController::UpdateWaveAttraction(engine::Vector3 source, float frameTime) {
    constexpr float kDamping = 0.174f;
    constexpr float kElasticity = 0.2f;
    constexpr float kStiffness = 0.31f;
    const double now = Now();
    ForEachFilledPart([&](BlompEntity& part) {
        const engine::Vector3 v = part.WorldCentreAt(now) - source;
        const float a = v.Magnitude();
        // Full strength up to a distance of 0.5, then a linear fall to zero at 1.5; a distance of
        // 1 gives 0.5.
        const float strength = a - 0.5f < 0 ? 1 : 1 - std::min(a - 0.5f, 1.0f);
        // A part practically at the source has no direction; it gets a zero vector instead of a
        // division by almost nothing.
        const engine::Vector3 direction = a > 0.00001f ? v / a : engine::Vector3{};
        // Scaling by frameTime makes the pushes add up with elapsed time rather than with the
        // number of frames.
        part.GetJiggleBone().AddPunch(direction * (strength * frameTime), kDamping, kElasticity, kStiffness,
                                      now);
    });
}

// `visit` runs inside the loops over cells and parts, so it must not add or remove either.
template <class Visit>
void BoardController::ForEachFilledPart(Visit visit) {
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            if (!cell->GetState().IsFilled()) {
                continue;
            }
            for (const auto& [id, part] : cell->GetState().GetTile()->GetUniqueBlomps()) {
                visit(*part);
            }
        }
    }
}

}  // namespace game
