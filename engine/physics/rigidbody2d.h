#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // spread over the next fixed step
    Impulse,  // a change of momentum at once
};

// Bit flags.
enum RigidbodyConstraints2D : int {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A body the physics world moves. The colliders on its object and below it (down to another
// body) move with it as one shape. While it is in the world, every fixed step writes its place
// and its turn about z back to its transform; a transform moved by code moves the body there
// (a jump: no velocity). Lengths are in world units, angles in degrees.
class Rigidbody2D final : public Behaviour {
  public:
    ~Rigidbody2D() override;

    [[nodiscard]] RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D value);
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float value);  // shared over its colliders' areas
    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    [[nodiscard]] float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float value);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    [[nodiscard]] int constraints() const { return constraints_; }
    void SetConstraints(int value);

    [[nodiscard]] Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    [[nodiscard]] float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    [[nodiscard]] Vector2 position() const;
    [[nodiscard]] float rotation() const;
    // Jumps there at once, transform included.
    void SetPosition(Vector2 value);
    void SetRotation(float degrees);
    // Gets there over the next fixed step, pushing what is in the way; the velocity is as
    // before once the step is over.
    void MovePosition(Vector2 value);
    void MoveRotation(float degrees);

    // Nothing while it is not in the world, nor on a body that is not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    [[nodiscard]] bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = kFreezeNone;
    // Kept while out of the world, given to the body when it enters.
    Vector2 velocity_;
    float angularVelocity_ = 0;

    // Kept by the world while registered.
    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;         // owned by the world
    b2Joint* constraint_ = nullptr;  // ties a frozen axis to the ground
    std::uint64_t order_ = 0;
    // The transform's place as last written or read, to see a move made by code.
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;  // radians
    // The body's place in solver units as last written, so a body at rest is not written again.
    Vector2 writtenPlace_;
    float writtenAngle_ = 0;
    std::optional<Vector2> movePosition_;
    std::optional<float> moveAngle_;  // radians
};

}  // namespace engine
