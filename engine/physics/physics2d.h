#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/physics/area_effector2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contacts2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/routine.h"

namespace engine {

class Engine;

// The 2D physics world of one engine, on Box2D, made on first use (a collider enabled or a
// query). Once a frame, with the Input systems and so before Start and Update, it reads every
// body's and collider's transform and then runs as many fixed steps of `fixedDeltaTime` as the
// frame's scaled time allows. Each step: the effectors push, the bodies move, their transforms
// are written, then the touches are told to their receivers. On a virtual clock every run gives
// the same results.
//
// Queries list their hits in the colliders' creation order (the order they first entered the
// world), whatever the broad phase returns; a query into a fixed buffer keeps the first ones of
// that order and allocates nothing.
class PhysicsWorld2D {
  public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Of(Engine& engine);

    float fixedDeltaTime = 0.02f;
    int maxStepsPerFrame = 8;  // a long frame drops the rest rather than spiral
    bool queriesHitTriggers = true;

    // World units per second squared.
    [[nodiscard]] Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 value);
    // How many world units the solver takes for one of its metres; it is tuned for moving shapes
    // of about 0.1 to 10 metres, so a scene laid out in pixels sets about 100. Only while no body
    // is in the world.
    [[nodiscard]] float unitsPerMeter() const { return unitsPerMeter_; }
    bool SetUnitsPerMeter(float value);

    // Brings every body and collider in line with its transform.
    void SyncTransforms();

    int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask);
    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask);

    [[nodiscard]] std::size_t colliderCount() const { return colliders_.size(); }
    [[nodiscard]] std::size_t bodyCount() const { return bodies_.size(); }
    [[nodiscard]] std::size_t touchCount() const;
    [[nodiscard]] std::int64_t stepCount() const { return stepCount_; }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class AreaEffector2D;
    struct Impl;
    struct Touch;
    enum TouchKind { kTouchEnter, kTouchStay, kTouchExit };

    template <class T>
    static void InsertByOrder(std::vector<T*>& list, T& item);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider, bool tellReceivers);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(AreaEffector2D& effector);
    void Unregister(AreaEffector2D& effector);

    // Puts the collider's fixture on the body it now belongs to.
    void Attach(Collider2D& collider);
    void DropFixture(Collider2D& collider);
    void MakeFixture(Collider2D& collider);
    void Sync(Collider2D& collider);
    void Sync(Rigidbody2D& body);
    void UpdateMass(Rigidbody2D& body);
    void UpdateConstraint(Rigidbody2D& body);
    void WriteBack(Rigidbody2D& body);
    void Teleport(Rigidbody2D& body, Vector2 position, float angle);

    void FrameStep();
    void FixedStep();
    void ApplyEffectors();
    void DispatchTouches();
    void Deliver(const Touch& told, TouchKind kind);

    template <class Test>
    int Query(Vector2 lower, Vector2 upper, std::span<Collider2D*> results, int layerMask, const Test& test);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider2D*> colliders_;  // registered, in creation order
    std::vector<Rigidbody2D*> bodies_;    // likewise
    std::vector<AreaEffector2D*> effectors_;
    std::vector<Collider2D*> candidates_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t systemId_ = 0;
    double accumulator_ = 0;
    std::int64_t stepCount_ = 0;
    Vector2 gravity_{0, -9.81f};
    float unitsPerMeter_ = 1;
};

// Waits in a routine until the world has run its next fixed step, and answers how many steps
// ran meanwhile (more than one when a frame took several). It resumes with the routines of the
// frame that ran them, after Update.
class WaitForFixedStep {
  public:
    explicit WaitForFixedStep(const PhysicsWorld2D& world) : world_(&world), start_(world.stepCount()) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) const {
        caller.promise().wait.kind = detail::WaitKind::Until;
        caller.promise().wait.predicate = [world = world_, start = start_] {
            return world->stepCount() > start;
        };
    }
    [[nodiscard]] std::int64_t await_resume() const noexcept { return world_->stepCount() - start_; }

  private:
    const PhysicsWorld2D* world_;
    std::int64_t start_;
};

// Static queries on the running engine's world, as game code calls them.
class Physics2D {
  public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Hits go into `results` in creation order; answers how many were written (at most its size).
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = kDefaultRaycastLayers);
    // The first hit in creation order, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kDefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static void SyncTransforms();
    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
