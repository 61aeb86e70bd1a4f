/*
 * Mirrors the enabled colliders, bodies and area effectors into a Box2D world, steps it and
 * answers overlap queries. FrameStep first takes transform changes into Box2D, then runs the fixed
 * steps that are due; each one applies the effectors, steps the world, writes moved bodies back to
 * their transforms and then dispatches the touches. A body remembers the transform last read and
 * the Box2D pose last written, which tells a move made by the game from one made by the solver.
 * Queries sync first, so they see the transforms as they stand.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::InMask;
using physics_detail::ToB2;
using physics_detail::ZAngle;

namespace {

// Gathers the collider behind each fixture the box query reports, from the pointer MakeFixture put
// in the user data. A collider has one fixture with a single child shape, so it comes up at most
// once per query.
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

// Small float noise from writing a body's place to its transform and reading it back must not
// rebuild the shapes on it.
bool SameLocalShape(const ColliderShape2D& a, const ColliderShape2D& b) {
    // The tolerance grows with the shape or its distance from the body, whichever is larger: half
    // extents (2, 1) at the origin allow 0.0002. The floor keeps it above zero for a shape of no
    // size.
    const float extent = std::max({a.radius, a.halfExtents.x, a.halfExtents.y, a.center.Magnitude(), 1e-4f});
    const float eps = 1e-4f * extent;
    return a.kind == b.kind && std::abs(a.radius - b.radius) <= eps &&
           std::abs(a.halfExtents.x - b.halfExtents.x) <= eps &&
           std::abs(a.halfExtents.y - b.halfExtents.y) <= eps && (a.center - b.center).Magnitude() <= eps &&
           std::abs(a.angle - b.angle) <= 1e-4f;
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Keeps the list sorted by order_, so an item that comes back regains its old place: 2 goes
// between 1 and 3, not at the end.
template <class T>
void PhysicsWorld2D::InsertByOrder(std::vector<T*>& list, T& item) {
    const auto at = std::lower_bound(list.begin(), list.end(), item.order_,
                                     [](const T* t, std::uint64_t order) { return t->order_ < order; });
    list.insert(at, &item);
}

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    systemId_ = engine_.AddSystem(FramePhase::Input, [this] { FrameStep(); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    engine_.RemoveSystem(systemId_);
    // The bodies go with the Box2D world; what is still here only forgets them.
    for (Collider2D* collider : colliders_) {
        // With world_ null, the components' own destructors skip Unregister on a world that is
        // gone.
        collider->world_ = nullptr;
        collider->body_ = nullptr;
        collider->fixture_ = nullptr;
        collider->attached_ = nullptr;
    }
    for (Rigidbody2D* body : bodies_) {
        body->world_ = nullptr;
        body->body_ = nullptr;
        body->constraint_ = nullptr;
    }
    for (AreaEffector2D* effector : effectors_) {
        effector->world_ = nullptr;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
    return engine.Module<PhysicsWorld2D>();
}

void PhysicsWorld2D::SetGravity(Vector2 value) {
    gravity_ = value;
    impl_->world.SetGravity(ToB2(value, unitsPerMeter_));
    for (Rigidbody2D* body : bodies_) {
        // A sleeping body is not integrated, so it would stay in place under the new gravity until
        // something woke it.
        body->body_->SetAwake(true);
    }
}

bool PhysicsWorld2D::SetUnitsPerMeter(float value) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(value > 0) || !std::isfinite(value)) {
        Debug::LogError(fmt::format("Units per metre must be above 0; {} was given.", value));
        return false;
    }
    // Box2D holds the bodies' places and velocities in metres at the old scale, and nothing here
    // converts them.
    if (!bodies_.empty()) {
        Debug::LogError("Units per metre can change only while no body is in the physics world.");
        return false;
    }
    unitsPerMeter_ = value;
    impl_->world.SetGravity(ToB2(gravity_, unitsPerMeter_));
    for (Collider2D* collider : colliders_) {
        // The sizes in world units are unchanged, so without the flag Sync would see no difference
        // and keep the fixtures at the old scale.
        collider->shapeChanged_ = true;
        Sync(*collider);
    }
    return true;
}

std::size_t PhysicsWorld2D::touchCount() const {
    return impl_->touches.size();
}

// ---------------------------------------------------------------------------------- colliders

void PhysicsWorld2D::Register(Collider2D& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    // 0 means not numbered yet. The number outlives Unregister, so a collider enabled again keeps
    // its place in query results.
    if (collider.order_ == 0) {
        collider.order_ = ++nextOrder_;
    }
    InsertByOrder(colliders_, collider);
    // Queries gather candidates here, so they never need more room than this.
    candidates_.reserve(colliders_.size());
    collider.world_ = this;
    Attach(collider);
}

void PhysicsWorld2D::Unregister(Collider2D& collider, bool tellReceivers) {
    if (collider.world_ != this) {
        return;
    }
    Rigidbody2D* const body = collider.attached_;
    DropFixture(collider);
    collider.attached_ = nullptr;
    if (body != nullptr) {
        UpdateMass(*body);
    }
    std::erase(colliders_, &collider);
    collider.world_ = nullptr;

    // Exits are copied here and delivered after the loop, so a handler that disables another
    // collider cannot change the map under the iterator. By then world_ is null, and disabling
    // this collider again does nothing.
    std::vector<Touch> ended;
    for (auto it = impl_->touches.begin(); it != impl_->touches.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            if (it->second.reported && tellReceivers) {
                ended.push_back(it->second);
            }
            it = impl_->Erase(it);
        } else {
            ++it;
        }
    }
    for (const Touch& touch : ended) {
        Deliver(touch, kTouchExit);
    }
}

// Walks from the collider's own object up through its parents to the nearest body registered in
// this world, and moves the fixture there. Disabled bodies are passed over. With none found, the
// collider gets a static Box2D body of its own.
void PhysicsWorld2D::Attach(Collider2D& collider) {
    Rigidbody2D* found = nullptr;
    for (const Transform* t = &collider.transform(); t != nullptr && found == nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody2D*>(component.get());
            if (body != nullptr && body->world_ == this) {
                found = body;
                break;
            }
        }
    }
    Rigidbody2D* const before = collider.attached_;
    // A new or orphaned collider can have both pointers null and still have nothing built, hence
    // the fixture test.
    if (found == before && collider.fixture_ != nullptr) {
        return;
    }
    DropFixture(collider);
    if (before != nullptr && before != found) {
        UpdateMass(*before);
    }
    collider.attached_ = found;
    if (found == nullptr) {
        b2BodyDef def;
        def.type = b2_staticBody;
        collider.body_ = impl_->world.CreateBody(&def);
    }
    collider.shapeChanged_ = true;
    Sync(collider);
}

void PhysicsWorld2D::DropFixture(Collider2D& collider) {
    if (collider.fixture_ != nullptr) {
        // GetBody is used because the fixture may sit on the attached body or on the collider's
        // own. It goes before the latter, whose destruction would free it too.
        collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    if (collider.body_ != nullptr) {
        impl_->world.DestroyBody(collider.body_);
        collider.body_ = nullptr;
    }
}

// Builds the fixture from local_, replacing the one there is. CreateFixture copies the definition
// and clones the shape, so both can live on the stack.
void PhysicsWorld2D::MakeFixture(Collider2D& collider) {
    b2Body* const body = collider.attached_ != nullptr ? collider.attached_->body_ : collider.body_;
    if (collider.fixture_ != nullptr) {
        body->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    const ColliderShape2D& local = collider.local_;
    const float s = unitsPerMeter_;
    b2FixtureDef def;
    def.isSensor = collider.isTrigger();
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.density = 1;  // spreads the body's mass over the areas
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    if (local.kind == ColliderShape2D::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = ToB2(local.center, s);
        circle.m_radius = local.radius / s;
        def.shape = &circle;
        collider.fixture_ = body->CreateFixture(&def);
    } else {
        // Box2D rounds polygons by a skin; the core is shrunk so that the rounded outline keeps the
        // box's size. Queries test the exact box themselves.
        b2PolygonShape box;
        const float skin = b2_polygonRadius;
        // The lower bound leaves a core for a box thinner than the skin, whose half extents would
        // otherwise reach zero or less.
        box.SetAsBox(std::max(local.halfExtents.x / s - skin, b2_linearSlop),
                     std::max(local.halfExtents.y / s - skin, b2_linearSlop), ToB2(local.center, s),
                     local.angle);
        def.shape = &box;
        collider.fixture_ = body->CreateFixture(&def);
    }
    // CreateFixture resets the body's mass from density and area, so the set mass has to be put
    // back.
    if (collider.attached_ != nullptr) {
        UpdateMass(*collider.attached_);
    }
}

// Brings a collider's fixture in line with its transform. An attached collider is measured from
// its body and rebuilt when that relation changes; a free one moves its own static body and is
// rebuilt only for new geometry or a raised flag.
void PhysicsWorld2D::Sync(Collider2D& collider) {
    const ColliderShape2D shape = collider.ComputeWorldShape(collider.transform());
    const bool forced = collider.shapeChanged_;
    collider.shapeChanged_ = false;
    if (Rigidbody2D* const owner = collider.attached_) {
        Sync(*owner);
        const b2Body& body = *owner->body_;
        const Vector2 origin = FromB2(body.GetPosition(), unitsPerMeter_);
        const float turn = body.GetAngle();
        const Vector2 d = shape.center - origin;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        ColliderShape2D local = shape;
        // Undoes the body's turn: for a body at (10, 0) turned by 90 degrees, a centre at (10, 2)
        // becomes (2, 0).
        local.center = {d.x * c + d.y * s, -d.x * s + d.y * c};
        local.angle = shape.angle - turn;
        collider.shape_ = shape;
        // local_ changes only with a rebuild, so slow drift adds up against the built shape and is
        // caught once it passes the tolerance.
        if (forced || collider.fixture_ == nullptr || !SameLocalShape(local, collider.local_)) {
            collider.local_ = local;
            MakeFixture(collider);
        }
        return;
    }
    const ColliderShape2D& old = collider.shape_;
    const bool geometry = forced || collider.fixture_ == nullptr || shape.kind != old.kind ||
                          shape.radius != old.radius || shape.halfExtents != old.halfExtents;
    const bool pose = geometry || shape.center != old.center || shape.angle != old.angle;
    collider.shape_ = shape;
    if (!pose) {
        return;
    }
    collider.body_->SetTransform(ToB2(shape.center, unitsPerMeter_), shape.angle);
    if (geometry) {
        collider.local_ = shape;
        // The body carries the pose, so the fixture sits unturned at its origin and a later move
        // needs only SetTransform.
        collider.local_.center = {};
        collider.local_.angle = 0;
        MakeFixture(collider);
    }
}

// ---------------------------------------------------------------------------------- bodies

void PhysicsWorld2D::Register(Rigidbody2D& body) {
    if (body.world_ != nullptr) {
        return;
    }
    if (body.order_ == 0) {
        body.order_ = ++nextOrder_;
    }
    InsertByOrder(bodies_, body);
    const Transform& transform = body.transform();
    body.syncedPosition_ = static_cast<Vector2>(transform.position());
    body.syncedAngle_ = ZAngle(transform);
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position = ToB2(body.syncedPosition_, unitsPerMeter_);
    def.angle = body.syncedAngle_;
    def.linearVelocity = ToB2(body.velocity_, unitsPerMeter_);
    def.angularVelocity = body.angularVelocity_ * mathf::Deg2Rad;
    def.gravityScale = body.gravityScale_;
    def.linearDamping = body.linearDrag_;
    def.angularDamping = body.angularDrag_;
    def.fixedRotation = (body.constraints_ & kFreezeRotation) != 0;
    if (def.fixedRotation) {
        def.angularVelocity = 0;
    }
    body.body_ = impl_->world.CreateBody(&def);
    // Kept in metres as Box2D holds it, so WriteBack sees no move until a step makes one.
    body.writtenPlace_ = {def.position.x, def.position.y};
    body.writtenAngle_ = def.angle;
    // Must be set before the loop, as Attach accepts only bodies whose world_ is this one.
    body.world_ = this;
    // The colliders below it that belonged to a body further up, or to none, are its now.
    for (Collider2D* collider : body.gameObject().GetComponentsInChildren<Collider2D>()) {
        if (collider->world_ == this && collider->attached_ != &body) {
            // Attach searches again from the collider, so one with a nearer registered body keeps
            // that body.
            Attach(*collider);
        }
    }
    UpdateMass(body);
    UpdateConstraint(body);
}

void PhysicsWorld2D::Unregister(Rigidbody2D& body) {
    if (body.world_ != this) {
        return;
    }
    // Saved so that a body registered again starts with the velocities it left with.
    body.velocity_ = FromB2(body.body_->GetLinearVelocity(), unitsPerMeter_);
    body.angularVelocity_ = body.body_->GetAngularVelocity() * mathf::Rad2Deg;
    std::vector<Collider2D*> orphans;
    for (Collider2D* collider : colliders_) {
        if (collider->attached_ == &body) {
            // DestroyBody would free these fixtures and leave fixture_ dangling; the same holds
            // for the joint below.
            DropFixture(*collider);
            collider->attached_ = nullptr;
            orphans.push_back(collider);
        }
    }
    if (body.constraint_ != nullptr) {
        impl_->world.DestroyJoint(body.constraint_);
        body.constraint_ = nullptr;
    }
    impl_->world.DestroyBody(body.body_);
    body.body_ = nullptr;
    body.world_ = nullptr;
    body.movePosition_.reset();
    body.moveAngle_.reset();
    std::erase(bodies_, &body);
    // Only now, with the body's world_ null, does the search pass it by and find a body further
    // up, or none.
    for (Collider2D* collider : orphans) {
        Attach(*collider);
    }
}

// Gives a dynamic body its set mass while its colliders decide how that is spread. ResetMassData
// works out mass, centre and inertia at density 1, then the inertia is scaled by the mass ratio:
// areas giving mass 4 and inertia 8, with a set mass of 2, end at inertia 4.
void PhysicsWorld2D::UpdateMass(Rigidbody2D& body) {
    b2Body* const b = body.body_;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= body.mass_ / data.mass;
    }
    data.mass = body.mass_;
    b->SetMassData(&data);
}

// Applies the freeze flags: rotation by Box2D's own flag, position by a joint to the ground. The
// joint is remade on each call, since its anchor is where the body stands now.
void PhysicsWorld2D::UpdateConstraint(Rigidbody2D& body) {
    b2Body* const b = body.body_;
    if (b == nullptr) {
        return;
    }
    if (body.constraint_ != nullptr) {
        impl_->world.DestroyJoint(body.constraint_);
        body.constraint_ = nullptr;
    }
    const bool fixedRotation = (body.constraints_ & kFreezeRotation) != 0;
    if (b->IsFixedRotation() != fixedRotation) {
        b->SetFixedRotation(fixedRotation);
        // SetFixedRotation resets the mass data, which drops the set mass.
        UpdateMass(body);
    }
    const int frozen = body.constraints_ & kFreezePosition;
    if (frozen == kFreezeNone) {
        return;
    }
    // The frozen axis is held by a joint to the ground, so contacts and forces along it are
    // met by the solver rather than undone afterwards.
    const b2Vec2 anchor = b->GetPosition();
    if (frozen == kFreezePosition) {
        // Pins the point but lets the body turn about it; only the rotation flag stops that.
        b2RevoluteJointDef def;
        def.Initialize(impl_->ground, b, anchor);
        body.constraint_ = impl_->world.CreateJoint(&def);
        return;
    }
    // A wheel joint with no spring slides freely along its axis and holds the other one.
    b2WheelJointDef def;
    // The axis is the free direction: with X frozen it is (0, 1), so the body slides along y.
    def.Initialize(impl_->ground, b, anchor, frozen == kFreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    def.stiffness = 0;
    def.damping = 0;
    body.constraint_ = impl_->world.CreateJoint(&def);
}

void PhysicsWorld2D::Sync(Rigidbody2D& body) {
    const Transform& transform = body.transform();
    const auto position = static_cast<Vector2>(transform.position());
    const float angle = ZAngle(transform);
    // The synced values are what the transform itself gave, so an exact comparison finds only
    // changes made since the last read or write-back.
    if (position != body.syncedPosition_ || angle != body.syncedAngle_) {
        Teleport(body, position, angle);
    }
}

// Moves the Box2D body to a place set from outside and records it on both sides, so neither Sync
// nor WriteBack takes it for a new move. The velocity is kept.
void PhysicsWorld2D::Teleport(Rigidbody2D& body, Vector2 position, float angle) {
    body.body_->SetTransform(ToB2(position, unitsPerMeter_), angle);
    body.writtenPlace_ = {body.body_->GetPosition().x, body.body_->GetPosition().y};
    body.writtenAngle_ = angle;
    body.body_->SetAwake(true);
    body.syncedPosition_ = position;
    body.syncedAngle_ = angle;
    if ((body.constraints_ & kFreezePosition) != 0) {
        // The old joint would pull the body back to its former anchor.
        UpdateConstraint(body);
    }
}

// Copies the pose to the transform if it changed since the last write. z is kept, and rotation is
// written only after a turn, because writing it replaces any tilt about x and y.
void PhysicsWorld2D::WriteBack(Rigidbody2D& body) {
    const b2Body& b = *body.body_;
    const Vector2 place{b.GetPosition().x, b.GetPosition().y};
    const bool turned = b.GetAngle() != body.writtenAngle_;
    if (place == body.writtenPlace_ && !turned) {
        return;
    }
    body.writtenPlace_ = place;
    body.writtenAngle_ = b.GetAngle();
    Transform& transform = body.transform();
    const Vector2 position = FromB2(b.GetPosition(), unitsPerMeter_);
    transform.SetPosition({position.x, position.y, transform.position().z});
    if (turned) {
        transform.SetRotation(Quaternion::Euler(0, 0, b.GetAngle() * mathf::Rad2Deg));
    }
    // Read back from the transform rather than copied from position, so rounding in its setters
    // does not look like a move in the next Sync.
    body.syncedPosition_ = static_cast<Vector2>(transform.position());
    body.syncedAngle_ = ZAngle(transform);
}

void PhysicsWorld2D::SyncTransforms() {
    // Attached colliders sync their body anyway; this loop also covers bodies without colliders.
    for (Rigidbody2D* body : bodies_) {
        Sync(*body);
    }
    for (Collider2D* collider : colliders_) {
        Sync(*collider);
    }
}

// ---------------------------------------------------------------------------------- effectors

void PhysicsWorld2D::Register(AreaEffector2D& effector) {
    if (effector.world_ != nullptr) {
        return;
    }
    if (effector.order_ == 0) {
        effector.order_ = ++nextOrder_;
    }
    InsertByOrder(effectors_, effector);
    effector.world_ = this;
}

void PhysicsWorld2D::Unregister(AreaEffector2D& effector) {
    if (effector.world_ == this) {
        std::erase(effectors_, &effector);
        effector.world_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------- stepping

void PhysicsWorld2D::FrameStep() {
    // Runs even when stepping is off, so the world shapes stay current.
    SyncTransforms();
    if (fixedDeltaTime <= 0) {
        return;
    }
    accumulator_ += engine_.time().deltaTime;
    int steps = 0;
    // The small allowance keeps rounding in the sum from putting off a step that is due. With a
    // step of 0.02, a frame of 0.05 runs two and leaves about 0.01.
    while (accumulator_ + 1e-9 >= fixedDeltaTime) {
        if (steps == maxStepsPerFrame) {
            // The time still owed is dropped, so a very long frame slows physics down instead of
            // causing more steps in the frames after.
            accumulator_ = 0;
            break;
        }
        FixedStep();
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
}

void PhysicsWorld2D::FixedStep() {
    // Works from the touches already known before this step; the forces add up in Box2D until Step
    // below.
    ApplyEffectors();
    const float dt = fixedDeltaTime;
    // A move is a velocity that gets there in one step; what the body had is given back after.
    struct Moved {
        Rigidbody2D* body;
        b2Vec2 velocity;
        float angularVelocity;
    };
    std::vector<Moved> moved;
    for (Rigidbody2D* body : bodies_) {
        if (!body->movePosition_ && !body->moveAngle_) {
            continue;
        }
        b2Body& b = *body->body_;
        moved.push_back({body, b.GetLinearVelocity(), b.GetAngularVelocity()});
        if (body->movePosition_) {
            // A target 0.1 m away with a dt of 0.02 needs 5 m/s.
            b.SetLinearVelocity((1.0f / dt) * (ToB2(*body->movePosition_, unitsPerMeter_) - b.GetPosition()));
        }
        if (body->moveAngle_) {
            b.SetAngularVelocity((*body->moveAngle_ - b.GetAngle()) / dt);
        }
        b.SetAwake(true);
        body->movePosition_.reset();
        body->moveAngle_.reset();
    }
    impl_->world.Step(dt, 8, 3);
    for (const Moved& m : moved) {
        m.body->body_->SetLinearVelocity(m.velocity);
        m.body->body_->SetAngularVelocity(m.angularVelocity);
    }
    ++stepCount_;
    // Comes before the dispatch, so receivers find the transforms where the step left them.
    for (Rigidbody2D* body : bodies_) {
        WriteBack(*body);
    }
    DispatchTouches();
}

void PhysicsWorld2D::ApplyEffectors() {
    std::vector<Rigidbody2D*>& pushed = impl_->pushed;
    for (const AreaEffector2D* effector : effectors_) {
        pushed.clear();
        const GameObject& zone = effector->gameObject();
        for (const auto& [key, touch] : impl_->touches) {
            if (!touch.touching) {
                continue;
            }
            // A touch does not say which side is the area, so each pair is tried both ways.
            for (const auto& [area, other] : {std::pair{touch.a, touch.b}, std::pair{touch.b, touch.a}}) {
                Rigidbody2D* const body = other->attached_;
                if (area->isTrigger() && &area->gameObject() == &zone && !other->isTrigger() &&
                    body != nullptr && body->type_ == RigidbodyType2D::Dynamic &&
                    InMask(other->layer(), effector->colliderMask_)) {
                    pushed.push_back(body);
                }
            }
        }
        // unique drops only neighbours, so a body that touches with two colliders must first be
        // sorted next to itself. order_ also makes the sequence independent of the map.
        std::sort(pushed.begin(), pushed.end(),
                  [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->order_ < y->order_; });
        pushed.erase(std::unique(pushed.begin(), pushed.end()), pushed.end());
        const b2Vec2 force = ToB2(effector->Force(), unitsPerMeter_);
        for (Rigidbody2D* body : pushed) {
            b2Body& b = *body->body_;
            b.ApplyForceToCenter(force, true);
            if (effector->drag_ > 0) {
                // Scaled by mass so that the slowing does not depend on it: drag 2, mass 3 and 4
                // m/s give 24 N against the motion, or 8 m/s per second.
                b.ApplyForceToCenter(-(effector->drag_ * b.GetMass()) * b.GetLinearVelocity(), true);
            }
        }
    }
}

// ---------------------------------------------------------------------------------- queries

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
    box.lowerBound = ToB2(lower, unitsPerMeter_);
    box.upperBound = ToB2(upper, unitsPerMeter_);
    impl_->world.QueryAABB(&collect, box);
    // The box query compares enlarged bounding boxes and can report colliders that do not truly
    // overlap, so test decides on the exact shape.
    std::erase_if(candidates_, [&](const Collider2D* c) {
        return !InMask(c->layer(), layerMask) || (c->isTrigger() && !queriesHitTriggers) ||
               !test(c->worldShape());
    });
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    // Cut after the sort: five hits with room for two give the two that entered the world first,
    // and the result is 2, not 5.
    const std::size_t count = std::min(candidates_.size(), results.size());
    std::copy_n(candidates_.begin(), count, results.begin());
    return static_cast<int>(count);
}

int PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results,
                                  int layerMask) {
    // A negative radius would turn the query box inside out; it is treated as a point instead.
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
    // With room for one, the hit is the matching collider that entered the world first, or null
    // when there is none.
    CurrentWorld().OverlapCircle(point, radius, std::span(&hit, 1), layerMask);
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    PhysicsWorld2D& world = CurrentWorld();
    // A collider is listed at most once, so one slot for each is enough; resize then cuts the
    // unused ones.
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
Vector2 Physics2D::gravity() {
    return CurrentWorld().gravity();
}
void Physics2D::SetGravity(Vector2 value) {
    CurrentWorld().SetGravity(value);
}
bool Physics2D::queriesHitTriggers() {
    return CurrentWorld().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    // Queries read the flag as they filter, so it applies from the next one on.
    CurrentWorld().queriesHitTriggers = value;
}

}  // namespace engine
