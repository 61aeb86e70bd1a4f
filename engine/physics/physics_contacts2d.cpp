// How the world hears of touches from Box2D and tells them to the receivers.

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using physics_detail::FromB2;

namespace {

// Turns Box2D's contact callbacks into enter, stay and exit calls on the components of both
// colliders. BeginContact and EndContact run while Box2D is at work and only record state in the
// shared touches map; no receiver is called from them. DispatchTouches later walks that map in key
// order, decides from each entry's flags what is due, and hands it to Deliver. Deliver tells both
// sides, finding the receivers through ReceiverOf. Receivers may end touches or destroy colliders
// while this runs, so the walk and the delivery check again after calling out.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

// The ground body comes from a default definition, so it is static at the origin, and it gets no
// fixture here.
PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& owner_) : owner(owner_) {
    world.SetContactListener(this);
    const b2BodyDef def;
    ground = world.CreateBody(&def);
}

// Members are destroyed after this body runs, so the listener is detached first and no callback
// can reach a touch list that is already gone.
PhysicsWorld2D::Impl::~Impl() {
    world.SetContactListener(nullptr);
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    // Box2D may name the pair either way round. Sorting by creation order gives each pair one key:
    // orders 7 and 3 become Key{3, 7}, with a as the collider of order 3.
    if (a->order_ > b->order_) {
        std::swap(a, b);
    }
    Touch& touch = touches[Key{a->order_, b->order_}];
    touch.a = a;
    touch.b = b;
    touch.contact = contact;
    touch.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    touch.touching = true;
    // A touch that comes back before anyone heard it end (a shape rebuilt) just goes on.
    if (!touch.reported) {
        // Measured now because the solver has not yet answered this contact; by the time touches
        // are dispatched the bodies' velocities have changed.
        touch.begun = true;
        Measure(touch, contact);
    }
}

// Marks the touch as over but leaves the entry in place, since DispatchTouches still has to tell
// the exit and erase it.
void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) {
        return;
    }
    const auto it =
        touches.find(a->order_ < b->order_ ? Key{a->order_, b->order_} : Key{b->order_, a->order_});
    // Only the contact on record may end the touch. When a newer contact has replaced it for the
    // same pair, the late end of the old one must not clear the newer state.
    if (it != touches.end() && it->second.contact == contact) {
        it->second.contact = nullptr;
        it->second.touching = false;
    }
}

// Fills in points, normals and the velocity of b relative to a, in world units. Without a contact,
// or for a trigger, there are no points and the bodies' linear velocities are used.
void PhysicsWorld2D::Impl::Measure(Touch& touch, b2Contact* contact) const {
    const float s = owner.unitsPerMeter_;
    const b2Body* bodyA = touch.a->fixture_ != nullptr ? touch.a->fixture_->GetBody() : nullptr;
    const b2Body* bodyB = touch.b->fixture_ != nullptr ? touch.b->fixture_->GetBody() : nullptr;
    touch.enterCount = 0;
    b2Vec2 where(0, 0);  // b2Vec2 does not zero itself
    if (contact != nullptr && !touch.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal runs from its fixture A to its fixture B. If BeginContact swapped the
        // pair it is negated, so the stored normal runs from a to b.
        const bool flipped = ColliderOf(contact->GetFixtureA()) != touch.a;
        const b2Vec2 normal = flipped ? -manifold.normal : manifold.normal;
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            touch.enterPoints[static_cast<std::size_t>(i)] = {FromB2(manifold.points[i], s),
                                                              {normal.x, normal.y}};
            where += manifold.points[i];
        }
        touch.enterCount = count;
        if (count > 0) {
            where *= 1.0f / static_cast<float>(count);
        }
    }
    // With points, the velocity is taken at their average, so spin counts: points (1, 0) and (3,
    // 0) are measured at (2, 0). A collider without a fixture counts as standing still.
    const auto velocity = [&](const b2Body* body) {
        if (body == nullptr) {
            return b2Vec2(0, 0);
        }
        return touch.enterCount > 0 ? body->GetLinearVelocityFromWorldPoint(where)
                                    : body->GetLinearVelocity();
    };
    // With one unit per metre, a moving at (2, 0) and b at (-1, 0) without spin give (-3, 0).
    touch.enterVelocity = FromB2(velocity(bodyB) - velocity(bodyA), s);
}

// Whether a type can receive is worked out by dynamic_cast once and remembered under its
// type_info; whether this component is active and enabled is asked on each call.
ContactReceiver2D* PhysicsWorld2D::Impl::ReceiverOf(Component& component) {
    // A scene has few types of component, so a plain list is the quickest to search.
    const std::type_info* const type = &typeid(component);
    auto known = std::find_if(receiverTypes.begin(), receiverTypes.end(),
                              [type](const auto& entry) { return entry.first == type; });
    if (known == receiverTypes.end()) {
        receiverTypes.emplace_back(type, dynamic_cast<ContactReceiver2D*>(&component) != nullptr &&
                                             dynamic_cast<Behaviour*>(&component) != nullptr);
        known = receiverTypes.end() - 1;
    }
    // Only behaviours are receivers, so the cast down to one is safe.
    if (!known->second || !static_cast<Behaviour&>(component).isActiveAndEnabled()) {
        return nullptr;
    }
    return dynamic_cast<ContactReceiver2D*>(&component);
}

// A pair that touches over two steps and then parts gets enter, stay and exit, one per dispatch.
// The map is ordered, so pairs are told in creation order of their colliders.
void PhysicsWorld2D::DispatchTouches() {
    auto& touches = impl_->touches;
    auto it = touches.begin();
    while (it != touches.end()) {
        const Impl::Key key = it->first;
        const std::uint64_t erasures = impl_->erasures;
        Touch& touch = it->second;
        auto next = std::next(it);
        if (touch.reported && touch.touching) {
            if (touch.trigger) {
                Deliver(touch, kTouchStay);
            } else {
                // Measured into a copy, so the stored entry keeps the values from its beginning.
                Touch now = touch;
                impl_->Measure(now, touch.contact);
                Deliver(now, kTouchStay);
            }
        } else if (touch.reported) {
            // Copied and erased before the receivers run, so they find the pair already gone from
            // the map and the walk does not depend on an entry they could remove.
            const Touch last = touch;
            next = impl_->Erase(it);
            Deliver(last, kTouchExit);
        } else if (!touch.touching && !touch.begun) {
            // Nobody was told of this touch, so it goes without an exit.
            next = impl_->Erase(it);
        } else {
            // The flags change before Deliver because a receiver may erase the entry, after which
            // the reference is dead. For the same reason the code below reads the copy and looks
            // the key up again.
            touch.reported = true;
            touch.begun = false;
            const Touch told = touch;
            Deliver(told, kTouchEnter);
            if (!told.touching) {
                // Began and ended within the step: it is heard to end as well.
                const auto again = touches.find(key);
                if (again != touches.end() && !again->second.touching) {
                    const Touch last = again->second;
                    impl_->Erase(again);
                    Deliver(last, kTouchExit);
                }
            }
        }
        // A receiver that ended touches leaves the iterator to be found again.
        it = impl_->erasures == erasures ? next : touches.upper_bound(key);
    }
}

// Tells a's side first, then b's. The handles are tested again before each side, as a receiver on
// the first may have destroyed either collider.
void PhysicsWorld2D::Deliver(const Touch& told, TouchKind kind) {
    // A copy: the receivers may end the touch itself.
    Touch measured = told;
    if (kind == kTouchExit) {
        impl_->Measure(measured, nullptr);
    }
    // DispatchTouches erases an ended touch before telling it, so a missing key stops only an
    // enter or a stay.
    const Impl::Key key{measured.a->order_, measured.b->order_};
    const std::uint64_t erasures = impl_->erasures;
    const Handle<Collider2D> a(measured.a);
    const Handle<Collider2D> b(measured.b);
    for (const bool sideA : {true, false}) {
        if (!a || !b ||
            (kind != kTouchExit && impl_->erasures != erasures && !impl_->touches.contains(key))) {
            return;  // gone, or ended by a receiver, which told its end already
        }
        const Handle<Collider2D>& own = sideA ? a : b;
        const Handle<Collider2D>& other = sideA ? b : a;
        // Its own object, then its body's when that is another; both read anew after each
        // receiver, which may have changed them.
        for (const bool onBody : {false, true}) {
            const auto objectNow = [&]() -> GameObject* {
                if (!own) {
                    return nullptr;
                }
                if (!onBody) {
                    return &own->gameObject();
                }
                const Rigidbody2D* body = own->attachedRigidbody();
                return body != nullptr && &body->gameObject() != &own->gameObject() ? &body->gameObject()
                                                                                    : nullptr;
            };
            // Walks by index and reads the object and its component count anew each round, because
            // a receiver may add or remove components, which could invalidate an iterator.
            for (std::size_t i = 0;; ++i) {
                GameObject* const object = objectNow();
                if (object == nullptr || i >= object->components().size() || !other) {
                    break;
                }
                Component& component = *object->components()[i];
                ContactReceiver2D* const receiver = impl_->ReceiverOf(component);
                if (receiver == nullptr) {
                    continue;
                }
                try {
                    if (measured.trigger) {
                        if (kind == kTouchEnter) {
                            receiver->OnTriggerEnter2D(*other);
                        } else if (kind == kTouchStay) {
                            receiver->OnTriggerStay2D(*other);
                        } else {
                            receiver->OnTriggerExit2D(*other);
                        }
                        continue;
                    }
                    Collision2D collision;
                    collision.own = own.Get();
                    collision.other = other.Get();
                    collision.ownBody = own->attachedRigidbody();
                    collision.otherBody = other->attachedRigidbody();
                    // Measured as b against a; normals from a to b.
                    collision.relativeVelocity = sideA ? measured.enterVelocity : -measured.enterVelocity;
                    // An exit carries no points, only the relative velocity.
                    collision.contactCount = kind == kTouchExit ? 0 : measured.enterCount;
                    for (int p = 0; p < collision.contactCount; ++p) {
                        ContactPoint2D point = measured.enterPoints[static_cast<std::size_t>(p)];
                        // Each side gets a normal pointing from the other collider towards itself.
                        // With a on the left and b on the right the stored normal is (1, 0): a is
                        // given (-1, 0) and b is given (1, 0).
                        if (sideA) {
                            point.normal = -point.normal;
                        }
                        collision.contacts[static_cast<std::size_t>(p)] = point;
                    }
                    if (kind == kTouchEnter) {
                        receiver->OnCollisionEnter2D(collision);
                    } else if (kind == kTouchStay) {
                        receiver->OnCollisionStay2D(collision);
                    } else {
                        receiver->OnCollisionExit2D(collision);
                    }
                } catch (...) {
                    // Caught per receiver, so one that throws does not keep the remaining
                    // receivers or touches from being told.
                    Debug::LogException(std::current_exception());
                }
            }
        }
    }
}

}  // namespace engine
