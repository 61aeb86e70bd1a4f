#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

bool InMask(int layer, int layerMask) {
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

class CollectFixtures final : public b2QueryCallback {
  public:
    explicit CollectFixtures(std::vector<Collider2D*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
        return true;
    }

  private:
    std::vector<Collider2D*>& out_;
};

}  // namespace

struct PhysicsWorld2D::Impl {
    b2World world{b2Vec2(0.0f, -9.81f)};
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    systemId_ = engine_.AddSystem(FramePhase::Input, [this] { FrameStep(); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    engine_.RemoveSystem(systemId_);
    // The bodies go with the Box2D world; colliders still here only forget them.
    for (Collider2D* collider : colliders_) {
        collider->world_ = nullptr;
        collider->body_ = nullptr;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
    return engine.Module<PhysicsWorld2D>();
}

void PhysicsWorld2D::Register(Collider2D& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    if (collider.order_ == 0) {
        collider.order_ = ++nextOrder_;
    }
    const auto at =
        std::lower_bound(colliders_.begin(), colliders_.end(), collider.order_,
                         [](const Collider2D* c, std::uint64_t order) { return c->order_ < order; });
    colliders_.insert(at, &collider);
    // Queries gather candidates here, so they never need more room than this.
    candidates_.reserve(colliders_.size());

    b2BodyDef def;
    def.type = b2_staticBody;
    collider.body_ = impl_->world.CreateBody(&def);
    collider.world_ = this;
    collider.shapeChanged_ = true;
    Sync(collider);
}

void PhysicsWorld2D::Unregister(Collider2D& collider) {
    if (collider.world_ != this) {
        return;
    }
    std::erase(colliders_, &collider);
    impl_->world.DestroyBody(collider.body_);
    collider.body_ = nullptr;
    collider.world_ = nullptr;
}

void PhysicsWorld2D::Sync(Collider2D& collider) {
    const ColliderShape2D shape = collider.ComputeWorldShape(collider.transform());
    const ColliderShape2D& old = collider.shape_;
    const bool geometry = collider.shapeChanged_ || shape.kind != old.kind || shape.radius != old.radius ||
                          shape.halfExtents != old.halfExtents;
    const bool pose = geometry || shape.center != old.center || shape.angle != old.angle;
    collider.shape_ = shape;
    collider.shapeChanged_ = false;
    if (!pose) {
        return;
    }
    b2Body& body = *collider.body_;
    body.SetTransform(ToB2(shape.center), shape.angle);
    if (!geometry) {
        return;
    }
    while (b2Fixture* fixture = body.GetFixtureList()) {
        body.DestroyFixture(fixture);
    }
    b2FixtureDef def;
    def.isSensor = collider.isTrigger();
    def.density = 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    if (shape.kind == ColliderShape2D::Kind::Circle) {
        b2CircleShape circle;
        circle.m_radius = shape.radius;
        def.shape = &circle;
        body.CreateFixture(&def);
    } else {
        // Box2D rounds polygons by a skin; the core is shrunk so that the rounded outline keeps the
        // box's size. Queries test the exact box themselves.
        b2PolygonShape box;
        const float skin = b2_polygonRadius;
        box.SetAsBox(std::max(shape.halfExtents.x - skin, b2_linearSlop),
                     std::max(shape.halfExtents.y - skin, b2_linearSlop));
        def.shape = &box;
        body.CreateFixture(&def);
    }
}

void PhysicsWorld2D::SyncTransforms() {
    for (Collider2D* collider : colliders_) {
        Sync(*collider);
    }
}

void PhysicsWorld2D::FrameStep() {
    SyncTransforms();
    if (fixedDeltaTime <= 0) {
        return;
    }
    accumulator_ += engine_.time().deltaTime;
    int steps = 0;
    while (accumulator_ + 1e-9 >= fixedDeltaTime) {
        if (steps == maxStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        impl_->world.Step(fixedDeltaTime, 8, 3);
        accumulator_ -= fixedDeltaTime;
        ++steps;
        ++stepCount_;
    }
}

template <class Test>
int PhysicsWorld2D::Query(Vector2 lower, Vector2 upper, std::span<Collider2D*> results, int layerMask,
                          const Test& test) {
    if (results.empty() || colliders_.empty()) {
        return 0;
    }
    SyncTransforms();
    candidates_.clear();
    CollectFixtures collect(candidates_);
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    impl_->world.QueryAABB(&collect, box);
    std::erase_if(candidates_, [&](const Collider2D* c) {
        return !InMask(c->layer(), layerMask) || (c->isTrigger() && !queriesHitTriggers) ||
               !test(c->worldShape());
    });
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    const std::size_t count = std::min(candidates_.size(), results.size());
    std::copy_n(candidates_.begin(), count, results.begin());
    return static_cast<int>(count);
}

int PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results,
                                  int layerMask) {
    radius = std::max(0.0f, radius);
    const Vector2 reach{radius, radius};
    return Query(point - reach, point + reach, results, layerMask,
                 [&](const ColliderShape2D& shape) { return shape.OverlapsCircle(point, radius); });
}

int PhysicsWorld2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    return Query(point, point, results, layerMask,
                 [&](const ColliderShape2D& shape) { return shape.Contains(point); });
}

// ---------------------------------------------------------------------------------- facade

namespace {
PhysicsWorld2D& CurrentWorld() {
    return PhysicsWorld2D::Of(Engine::Current());
}
}  // namespace

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
    return CurrentWorld().OverlapCircle(point, radius, results, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    Collider2D* hit = nullptr;
    CurrentWorld().OverlapCircle(point, radius, std::span(&hit, 1), layerMask);
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    PhysicsWorld2D& world = CurrentWorld();
    std::vector<Collider2D*> hits(world.colliderCount());
    hits.resize(static_cast<std::size_t>(world.OverlapCircle(point, radius, hits, layerMask)));
    return hits;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    return CurrentWorld().OverlapPoint(point, results, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* hit = nullptr;
    CurrentWorld().OverlapPoint(point, std::span(&hit, 1), layerMask);
    return hit;
}

void Physics2D::SyncTransforms() {
    CurrentWorld().SyncTransforms();
}
bool Physics2D::queriesHitTriggers() {
    return CurrentWorld().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    CurrentWorld().queriesHitTriggers = value;
}

}  // namespace engine
