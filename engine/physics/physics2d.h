#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/physics/collider2d.h"

namespace engine {

class Engine;

// The 2D physics world of one engine, on Box2D, made on first use (a collider enabled or a
// query). Once a frame, with the Input systems and so before Start and Update, it reads every
// collider's transform and then runs as many fixed steps of `fixedDeltaTime` as the frame's
// scaled time allows.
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

    // Brings every collider in line with its transform.
    void SyncTransforms();

    int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask);
    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask);

    [[nodiscard]] std::size_t colliderCount() const { return colliders_.size(); }
    [[nodiscard]] std::int64_t stepCount() const { return stepCount_; }

  private:
    friend class Collider2D;
    struct Impl;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Sync(Collider2D& collider);
    void FrameStep();
    template <class Test>
    int Query(Vector2 lower, Vector2 upper, std::span<Collider2D*> results, int layerMask, const Test& test);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider2D*> colliders_;  // registered, in creation order
    std::vector<Collider2D*> candidates_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t systemId_ = 0;
    double accumulator_ = 0;
    std::int64_t stepCount_ = 0;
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
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
