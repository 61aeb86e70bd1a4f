#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Transform;

// A sphere the chain's particles stay out of.
struct SpringBoneCollider {
    Handle<Transform> transform;  // none: `center` is in world space
    Vector3 center;               // in the transform's space
    float radius = 0.5f;
};

// What the chain's wobble does to the drawn part, in the object's local space.
struct SpringBoneOffset {
    Vector3 position;
    float rotation = 0;  // degrees about z
    Vector3 scale{1, 1, 1};
};

// Jiggle for a part: a short chain of spring particles hangs from the object's transform along
// `boneAxis`. The chain lags behind the object's motion and springs back to its rest shape; how
// far its tip strays becomes an offset of position, turn and squash that is written into
// `target` (a child transform that carries what is drawn), and can be read with offset().
//
// It steps in LateUpdate at `updateRate` steps per second of scaled time (or unscaled), so that
// the settings mean the same at any frame rate. Settings are per step and lie in 0..1.
class SpringBone : public Behaviour {
  public:
    struct Particle {
        Vector3 position;
        Vector3 prevPosition;
        float damping = 0;
        float elasticity = 0;
        float stiffness = 0;
        float inert = 0;
        float radius = 0;
    };

    // The chain.
    int particleCount = 3;  // the root, fixed to the object, and the ones that swing
    float segmentLength = 0.25f;
    Vector3 boneAxis{0, 1, 0};  // in the object's local space

    // Settings; UpdateParameters() hands them to the particles.
    float damping = 0.1f;     // velocity lost per step
    float elasticity = 0.1f;  // pull back towards the rest shape per step
    float stiffness = 0.1f;   // how little a particle may stray from its rest place
    float inert = 0;          // share of the object's own motion the particles follow at once
    float radius = 0;         // particle radius against the colliders
    Vector3 gravity;          // world units per second squared
    Vector3 force;            // same units; a steady push such as wind
    std::vector<SpringBoneCollider> colliders;

    float updateRate = 60;  // steps per second; 0: one step per frame
    bool useUnscaledTime = false;

    // How the tip's wander reaches the target: its displacement, the chain's swing angle and its
    // change of length (stretch along the axis, squash across it), each times its weight.
    float positionWeight = 1;
    float rotationWeight = 0;
    float scaleWeight = 0;

    // Seconds left until a punch's parameters give way to the settings again.
    float timeToResetValues = 0;

    // The transform that shows the wobble; its current local values are its rest pose.
    void SetTarget(Transform* target);
    [[nodiscard]] Transform* target() const { return target_.Get(); }

    // A kick: the remembered object position and every particle's previous position move by
    // `direction`, so the springs react to a sudden displacement; the particles take the given
    // damping, elasticity and stiffness (clamped to 0..1) for the next two seconds.
    void Punch(Vector3 direction, float punchDamping, float punchElasticity, float punchStiffness);
    // Particles take the component's settings.
    void UpdateParameters();
    // The chain back in its rest shape, at rest.
    void ResetParticlesPosition();

    [[nodiscard]] const SpringBoneOffset& offset() const { return offset_; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // One frame of `deltaTime` seconds, as LateUpdate runs it.
    void Advance(float deltaTime);

  private:
    struct Pose {
        Vector3 anchor;
        Quaternion rotation;
        Vector3 scale;
    };
    [[nodiscard]] Pose ReadPose() const;
    [[nodiscard]] Vector3 RestDelta(const Pose& pose) const;
    void BuildChain();
    void Step(const Pose& pose, Vector3 objectMove, float stepSeconds);
    void UpdateOffset(const Pose& pose);
    void ApplyToTarget();

    std::vector<Particle> particles_;
    Vector3 objectPrevPosition_;
    double accumulator_ = 0;
    SpringBoneOffset offset_;

    Handle<Transform> target_;
    Vector3 restPosition_;
    Quaternion restRotation_;
    Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
