/*
 * Simulates a chain of particles in world space and turns the stray of its tip into a local offset
 * for a target transform. Advance drives each frame: it reads the object's pose, runs zero or more
 * steps, then derives the offset and applies it. The offset is computed afresh and laid over the
 * stored rest pose, so it never builds up in the target.
 */
#include "engine/anim/spring_bone.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/transform.h"

namespace engine {

namespace {
constexpr int kMaxStepsPerFrame = 3;  // a stalled frame drops time rather than shake the chain

float MaxAbs(Vector3 v) {
    return std::max(std::abs(v.x), std::abs(v.y));
}
float SafeDiv(float a, float b) {
    return std::abs(b) > 1e-6f ? a / b : 0.0f;
}
}  // namespace

// The old target gets its rest pose back before the new one is read. When the same target is set
// again, this keeps its wobbled pose from being stored as rest.
void SpringBone::SetTarget(Transform* target) {
    if (Transform* old = target_.Get()) {
        old->SetLocalPosition(restPosition_);
        old->SetLocalRotation(restRotation_);
        old->SetLocalScale(restScale_);
    }
    target_ = target;
    if (target != nullptr) {
        restPosition_ = target->localPosition();
        restRotation_ = target->localRotation();
        restScale_ = target->localScale();
    }
}

// Velocity is position minus previous position, so a chain at rest is thrown against `direction`:
// (1, 0, 0) gives (-1, 0, 0) per step. Inert and radius keep their values, and a further punch
// restarts the countdown.
void SpringBone::Punch(Vector3 direction, float punchDamping, float punchElasticity, float punchStiffness) {
    objectPrevPosition_ += direction;
    for (auto& p : particles_) {
        p.prevPosition += direction;
        p.damping = mathf::Clamp01(punchDamping);
        p.elasticity = mathf::Clamp01(punchElasticity);
        p.stiffness = mathf::Clamp01(punchStiffness);
    }
    timeToResetValues = 2;
}

void SpringBone::UpdateParameters() {
    for (auto& p : particles_) {
        p.damping = mathf::Clamp01(damping);
        p.elasticity = mathf::Clamp01(elasticity);
        p.stiffness = mathf::Clamp01(stiffness);
        p.inert = mathf::Clamp01(inert);
        p.radius = std::max(0.0f, radius);
    }
}

SpringBone::Pose SpringBone::ReadPose() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

// World-space step from one particle to the next at rest. Scaling comes before rotation because
// the scale lies along the object's own axes.
Vector3 SpringBone::RestDelta(const Pose& pose) const {
    return pose.rotation * Vector3::Scale(boneAxis.Normalized() * segmentLength, pose.scale);
}

void SpringBone::BuildChain() {
    const Pose pose = ReadPose();
    const Vector3 delta = RestDelta(pose);
    particles_.assign(static_cast<std::size_t>(std::max(particleCount, 1)), Particle{});
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        particles_[i].position = pose.anchor + delta * static_cast<float>(i);
        particles_[i].prevPosition = particles_[i].position;
    }
    UpdateParameters();
    objectPrevPosition_ = pose.anchor;
    accumulator_ = 0;
    offset_ = {};
}

void SpringBone::ResetParticlesPosition() {
    BuildChain();
    ApplyToTarget();
}

void SpringBone::Awake() {
    BuildChain();
}

// Rebuilding drops the distance the object covered while disabled, which would otherwise arrive as
// one jolt.
void SpringBone::OnEnable() {
    BuildChain();
}

void SpringBone::OnDisable() {
    offset_ = {};
    ApplyToTarget();
}

void SpringBone::LateUpdate() {
    const auto& time = engine().time();
    Advance(static_cast<float>(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime));
}

void SpringBone::Advance(float deltaTime) {
    // Uses the same lower bound of 1 as BuildChain, or a count of 0 would rebuild the chain every
    // frame.
    if (particles_.size() != static_cast<std::size_t>(std::max(particleCount, 1))) {
        BuildChain();
    }
    if (timeToResetValues > 0) {
        timeToResetValues -= deltaTime;
        // Reaching zero exactly counts too, or the punch would never wear off.
        if (timeToResetValues <= 0) {
            UpdateParameters();
        }
    }
    const Pose pose = ReadPose();
    int steps = 0;
    float stepSeconds = deltaTime;
    if (updateRate > 0) {
        stepSeconds = 1.0f / updateRate;
        accumulator_ += deltaTime;
        // At 60 steps per second a 0.025 s frame gives 1.5: one step runs and about 0.0083 s waits
        // for the next frame. The small bias counts a step that rounding left just short, and the
        // max below removes a slightly negative remainder.
        steps = static_cast<int>(std::floor(accumulator_ / stepSeconds + 1e-6));
        accumulator_ = std::max(0.0, accumulator_ - steps * static_cast<double>(stepSeconds));
        if (steps > kMaxStepsPerFrame) {
            steps = kMaxStepsPerFrame;
            accumulator_ = 0;
        }
    } else if (deltaTime > 0) {
        steps = 1;
    }
    // Without a step the remembered position stays put, so the movement of several short frames
    // adds up for the next step.
    if (steps > 0) {
        // The object's move is taken up by the first step only.
        Vector3 objectMove = pose.anchor - objectPrevPosition_;
        objectPrevPosition_ = pose.anchor;
        for (int i = 0; i < steps; ++i) {
            Step(pose, objectMove, stepSeconds);
            objectMove = {};
        }
    }
    UpdateOffset(pose);
    ApplyToTarget();
}

void SpringBone::Step(const Pose& pose, Vector3 objectMove, float stepSeconds) {
    const Vector3 push = (gravity + force) * (stepSeconds * stepSeconds);
    const Vector3 delta = RestDelta(pose);
    const float restLength = delta.Magnitude();

    Particle& root = particles_.front();
    root.prevPosition = root.position;
    root.position = pose.anchor;
    for (std::size_t i = 1; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const Vector3 velocity = p.position - p.prevPosition;
        // Shifting both positions by the same amount carries the particle along without adding to
        // its velocity.
        const Vector3 follow = objectMove * p.inert;
        p.prevPosition = p.position + follow;
        p.position += velocity * (1 - p.damping) + push + follow;
    }

    // Runs from the root outwards, so each particle is corrected against a parent already in its
    // final place for this step.
    for (std::size_t i = 1; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const Vector3 parent = particles_[i - 1].position;
        const Vector3 rest = parent + delta;
        p.position += (rest - p.position) * p.elasticity;
        if (p.stiffness > 0) {
            const Vector3 d = rest - p.position;
            const float length = d.Magnitude();
            // Stiffness 0.5 allows a stray of one rest length, 1 allows none, and near 0 the limit
            // approaches two rest lengths.
            const float maxLength = restLength * (1 - p.stiffness) * 2;
            if (length > maxLength) {
                p.position += d * ((length - maxLength) / length);
            }
        }
        for (const auto& collider : colliders) {
            const Transform* t = collider.transform.Get();
            const Vector3 center = t != nullptr ? t->TransformPoint(collider.center) : collider.center;
            const float reach = collider.radius * (t != nullptr ? MaxAbs(t->lossyScale()) : 1.0f) + p.radius;
            const Vector3 away = p.position - center;
            const float distance = away.Magnitude();
            if (distance < reach && distance > 1e-6f) {
                p.position = center + away * (reach / distance);
            }
        }
        // Restores the link's rest length as the last correction: a length of 0.3 against 0.25
        // moves the particle 0.05 towards its parent.
        const Vector3 toParent = parent - p.position;
        const float length = toParent.Magnitude();
        if (length > 0) {
            p.position += toParent * ((length - restLength) / length);
        }
    }
}

void SpringBone::UpdateOffset(const Pose& pose) {
    offset_ = {};
    if (particles_.size() < 2) {
        return;
    }
    const Quaternion toLocal = pose.rotation.Inverse();
    const Vector3 restChain = RestDelta(pose) * static_cast<float>(particles_.size() - 1);
    const Vector3 chain = particles_.back().position - pose.anchor;
    const Vector3 wander = toLocal * (chain - restChain);
    offset_.position = Vector3(SafeDiv(wander.x, pose.scale.x), SafeDiv(wander.y, pose.scale.y),
                               SafeDiv(wander.z, pose.scale.z)) *
                       positionWeight;

    const Vector3 a = toLocal * restChain;
    const Vector3 b = toLocal * chain;
    // Signed angle from rest to chain in the local xy plane: rest (0, 1) and chain (-1, 0) give
    // atan2(1, 0), a turn of +90 degrees.
    const float swing = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    offset_.rotation = swing * mathf::Rad2Deg * rotationWeight;

    const float restLength = restChain.Magnitude();
    const float stretch = restLength > 1e-6f ? chain.Magnitude() / restLength : 1.0f;
    // The two factors multiply to 1, which keeps the drawn area: a stretch of 0.8 at weight 1
    // gives 0.8 along and 1.25 across. The floor limits across to 20.
    const float along = std::max(0.05f, 1 + (stretch - 1) * scaleWeight);
    const float across = 1 / along;
    offset_.scale =
        std::abs(boneAxis.y) >= std::abs(boneAxis.x) ? Vector3(across, along, 1) : Vector3(along, across, 1);
}

void SpringBone::ApplyToTarget() {
    Transform* t = target_.Get();
    if (t == nullptr) {
        return;
    }
    t->SetLocalPosition(restPosition_ + offset_.position);
    t->SetLocalRotation(restRotation_ * Quaternion::Euler(0, 0, offset_.rotation));
    t->SetLocalScale(Vector3::Scale(restScale_, offset_.scale));
}

}  // namespace engine
