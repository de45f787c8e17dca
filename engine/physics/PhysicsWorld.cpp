/*
 * Keeps a Bullet simulation, held behind impl_, in line with the scene's colliders and bodies, and
 * answers the game's spatial questions about them. Frame time is saved up and spent in fixed
 * steps; a step copies transforms in, applies forces, simulates, writes poses back and gathers
 * contacts, in that order. Character controllers move outside those steps, at the moment the game
 * asks. Queries take coarse candidates from bounding boxes and then measure each one against the
 * collider's current world shape. With autoSync_ set, queries and character moves first bring the
 * simulation up to date with the transforms.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/CharacterMotor.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
    try {
        // A load bumps the matrix revision, so the first sync refilters every body.
        CollisionMatrix::load(scene.engine().resources());
    } catch (const ContentError& e) {
        // The error ends here, so a malformed layer file does not stop the world from being built.
        logError("layers: ", e.what());
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a scene torn down without disabling them) forget it.
    for (auto& r : impl_->colliders) {
        // These are the values of a collider that was never registered, so no pointer to this
        // world is left behind.
        r->collider->world_ = nullptr;
        r->collider->slot_ = -1;
    }
    for (auto& b : impl_->bodies) {
        b->rb->world_ = nullptr;
        b->rb->slot_ = -1;
    }
}

void PhysicsWorld::onSceneUnload() {
    // From here on step() returns at once and the sync after the late update is skipped.
    impl_->unloading = true;
    impl_->contacts.clear();
}

void PhysicsWorld::addCollider(Collider& c) {
    impl_->addCollider(c);
}
void PhysicsWorld::removeCollider(Collider& c) {
    impl_->removeCollider(c);
}
void PhysicsWorld::colliderChanged(Collider& c) {
    impl_->colliderChanged(c);
}
void PhysicsWorld::addBody(Rigidbody& b) {
    impl_->addBody(b);
}
void PhysicsWorld::removeBody(Rigidbody& b) {
    impl_->removeBody(b);
}
void PhysicsWorld::bodyChanged(Rigidbody& b) {
    impl_->bodyChanged(b);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    // A NaN or infinite vector is refused and the old gravity stays in force.
    if (!finite(g)) {
        logError("physics: gravity must be finite");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
    // Bullet's own setGravity hands the new value only to bodies that are awake, so each body that
    // uses gravity is given it again here.
    for (auto& b : impl_->bodies)
        if (b->body && b->rb->useGravity()) {
            b->body->setGravity(bt(g));
            // A body asleep on the floor would otherwise stay put under the new gravity.
            b->body->activate(true);
        }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::onFrame(FramePhase phase) {
    if (phase == FramePhase::AfterLateUpdate) {
        // What moved after the step (the crowd, late hooks) is where the next frame's queries look.
        if (!impl_->unloading) syncTransforms();
        return;
    }
    if (phase != FramePhase::Physics) return;
    Time& time = scene_.engine().time();
    float dt = time.deltaTime();
    if (dt <= 0.0f) return;  // paused
    float fixed = time.fixedDeltaTime();
    accumulator_ += dt;
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 saved up, two steps run and 0.01 is kept for the next
    // frame. The small tolerance lets a step run when rounding has left the sum a hair short of a
    // full one.
    while (accumulator_ + 1e-6f >= fixed && steps < maxSubSteps_) {
        step(fixed);
        accumulator_ -= fixed;
        ++steps;
    }
    // Past the cap the game runs slower rather than spiralling.
    if (accumulator_ > fixed) accumulator_ = fixed * 0.999f;
    // A step that ran on the tolerance leaves a tiny negative remainder, which is dropped.
    if (accumulator_ < 0.0f) accumulator_ = 0.0f;
}

void PhysicsWorld::step(float dt) {
    Impl& m = *impl_;
    if (dt <= 0.0f || m.unloading) return;
    // A count, not a flag, so nested work does not end the outer one. Each raise needs its
    // matching decrease before flushIfIdle(); an early return added in between would leave the
    // world busy for good.
    ++m.busy;
    // Must come before the simulation, or the step would work with objects where they stood before
    // game code moved them.
    m.syncAll();
    m.applyForces();
    // Zero substeps makes Bullet advance by exactly dt in one go. Its own time accumulator stays
    // out of play, as onFrame() already keeps one.
    m.world.stepSimulation(dt, 0, dt);
    m.writeBack();
    m.collectContacts();
    --m.busy;
    ++stepCount_;
    m.flushIfIdle();
}

// How far the leftover time reaches into the next step: 0.005 left of a 0.02 step gives 0.25.
// Without a usable step length it gives 1, the newest pose.
float PhysicsWorld::interpolationAlpha() const {
    float fixed = scene_.engine().time().fixedDeltaTime();
    return fixed > 0.0f ? std::clamp(accumulator_ / fixed, 0.0f, 1.0f) : 1.0f;
}

void PhysicsWorld::syncTransforms() {
    impl_->syncAll();
    impl_->flushIfIdle();
}

// ---------------------------------------------------------------- character controllers

CollisionFlags PhysicsWorld::moveCharacter(CharacterController& cc, const glm::vec3& displacement) {
    Impl& m = *impl_;
    if (!cc.isActiveAndEnabled()) return CollisionNone;
    if (!finite(displacement)) {
        logError("CharacterController on '", cc.gameObject().name(),
                 "': move by a non-finite displacement ignored");
        return CollisionNone;
    }
    Impl::ColliderRecord* r = m.record(cc);
    if (!r) return CollisionNone;
    // Syncing everything lets the capsule meet other colliders where their transforms are now.
    // Otherwise only the controller's own record is refreshed, and the others stay where the last
    // sync left them.
    if (autoSync_) {
        m.syncAll();
    } else {
        ++m.busy;
        m.syncStandalone(*r, false);  // its own transform may have been moved by hand (a push back)
        --m.busy;
        m.flushIfIdle();
    }
    // Tested after the sync, so that the answer fits the transform as it is now.
    if (!r->valid || !r->inBullet) return CollisionNone;
    CharacterMotor::Params p;
    p.owner = static_cast<int>(cc.gameObject().id().index);
    p.mask = CollisionMatrix::maskOf(cc.gameObject().layer());
    p.stepOffset = cc.stepOffset();
    p.slopeLimit = cc.slopeLimit();
    p.skin = cc.skinWidth();
    // Each call builds a new motor, so the grounded state of the last move has to be carried over
    // by hand.
    p.wasGrounded = cc.grounded_;
    // The cast is unchecked: a character's record must hold a convex Bullet shape.
    CharacterMotor motor(m.world, *static_cast<btConvexShape*>(r->btShape.get()), p);
    CharacterMotor::Result res = motor.move(r->shape.center, displacement);
    // The motor works on the capsule's centre, which can be offset from the object's position, so
    // only the difference is applied. A centre going from (0, 1, 0) to (0.5, 1, 0) moves the
    // object by 0.5 along x.
    glm::vec3 delta = res.center - r->shape.center;
    Transform& t = cc.transform();
    t.setPosition(t.position() + delta);
    r->shape.center = res.center;
    // Read after setPosition(), so that the next sync does not take this move for a change made
    // from outside.
    r->version = t.version();
    // The rotation is identity because the capsule stays upright however the object is turned.
    r->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(res.center)));
    m.updateBounds(*r);
    cc.grounded_ = res.grounded;
    cc.flags_ = res.flags;
    Time& time = scene_.engine().time();
    float dt = time.deltaTime();
    // Taken from the distance really covered, not the one asked for: a move of 0.1 that is stopped
    // after 0.05 in a 0.02 second frame gives 2.5. After several moves in one frame, the last one
    // counts.
    cc.velocity_ = dt > 0.0f ? delta / dt : glm::vec3(0.0f);
    cc.velocityFrame_ = time.frameCount();
    return res.flags;
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        logError("physics: overlapSphere needs a finite centre and a radius >= 0");
        return out;
    }
    if (autoSync_) syncTransforms();
    std::vector<Impl::ColliderRecord*> cands;
    // The box around the sphere also catches colliders near its corners; the distance test below
    // drops those.
    impl_->candidates(center - glm::vec3(radius), center + glm::vec3(radius), cands);
    struct Found {
        float distance;
        uint64_t serial;
        Collider* c;
    };
    std::vector<Found> found;
    for (auto* r : cands) {
        Collider* c = r->collider;
        if (!mask.contains(c->gameObject().layer())) continue;
        if (triggers == QueryTriggers::Ignore && c->isTrigger()) continue;
        WorldShape ws = c->worldShape();
        if (!ws.valid) continue;
        float d = distanceTo(ws, center);
        if (d <= radius) found.push_back({d, r->serial, c});
    }
    // Nearest first, with the serial settling ties, so the result does not depend on the order of
    // the candidates.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
    });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.c);
    return out;
}

namespace {
// Gathers every object whose bounding box the ray crosses. Crossing a box is not yet a hit;
// raycast() does the exact test.
struct RayCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> found;
    RayCollector(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along would divide by zero, so it gets a huge value
            // instead. A ray straight down gives the inverse (large, -1, large) and the signs (0,
            // 1, 0).
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < btScalar(0) ? 1 : 0;
        }
        // The length of the segment, beyond which the broadphase need not look.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* p) override {
        found.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers) {
    float len = glm::length(direction);
    // The length is checked because the direction is divided by it below.
    if (!finite(origin) || !finite(direction) || len < 1e-8f || std::isnan(maxDistance)) {
        logError("physics: raycast needs a finite origin and a non-zero direction");
        return std::nullopt;
    }
    if (maxDistance <= 0.0f) return std::nullopt;
    // An infinite range is allowed, and this keeps the end point finite.
    maxDistance = std::min(maxDistance, 1.0e6f);
    glm::vec3 dir = direction / len;
    if (autoSync_) syncTransforms();
    glm::vec3 to = origin + dir * maxDistance;
    RayCollector cb(bt(origin), bt(to));
    impl_->broadphase.rayTest(bt(origin), bt(to), cb);
    std::optional<RaycastHit> best;
    uint64_t bestSerial = 0;
    auto consider = [&](Impl::ColliderRecord* r) {
        Collider* c = r->collider;
        if (!r->valid || !mask.contains(c->gameObject().layer())) return;
        if (triggers == QueryTriggers::Ignore && c->isTrigger()) return;
        WorldShape ws = c->worldShape();
        if (!ws.valid) return;
        auto hit = rayHit(ws, origin, dir, maxDistance);
        if (!hit) return;
        // The nearest hit wins, and at equal distance the lower serial, whatever order the
        // broadphase reports them in.
        if (best &&
            (hit->distance > best->distance || (hit->distance == best->distance && r->serial > bestSerial)))
            return;
        best = RaycastHit{c, origin + dir * hit->distance, hit->normal, hit->distance};
        bestSerial = r->serial;
    };
    for (const btCollisionObject* o : cb.found) {
        // The user index tells which record type the user pointer holds, so it must be checked
        // before the cast.
        if (o->getUserIndex() == KindCollider) {
            consider(static_cast<Impl::ColliderRecord*>(o->getUserPointer()));
        } else if (o->getUserIndex() == KindBody) {
            // Bullet reports a body once for all its colliders, so each child is tested by itself,
            // with its own layer and trigger setting.
            for (auto* r : static_cast<Impl::BodyRecord*>(o->getUserPointer())->children) consider(r);
        }
    }
    return best;
}

glm::vec3 PhysicsWorld::closestPoint(const Collider& collider, const glm::vec3& point) const {
    return collider.closestPoint(point);
}

// ---------------------------------------------------------------- drawing and tools

namespace {

// Draws an arc as straight pieces, starting at u and turning towards v. Both should be unit length
// and at right angles, or the arc comes out skewed.
void circle(const PhysicsWorld::LineSink& sink, const glm::vec3& c, const glm::vec3& u, const glm::vec3& v,
            float r, const glm::vec4& color, int segments = 16, float from = 0.0f, float to = 6.2831853f) {
    glm::vec3 prev = c + (u * std::cos(from) + v * std::sin(from)) * r;
    for (int i = 1; i <= segments; ++i) {
        float a = from + (to - from) * float(i) / float(segments);
        glm::vec3 p = c + (u * std::cos(a) + v * std::sin(a)) * r;
        sink(prev, p, color);
        prev = p;
    }
}

void outline(const PhysicsWorld::LineSink& sink, const WorldShape& s, const glm::vec4& color) {
    glm::vec3 x = s.rotation * glm::vec3(1, 0, 0), y = s.rotation * glm::vec3(0, 1, 0),
              z = s.rotation * glm::vec3(0, 0, 1);
    switch (s.kind) {
        case ColliderShape::Box: {
            glm::vec3 h = s.halfExtents;
            glm::vec3 corner[8];
            // The bits of i choose the side on each axis: corner 5 (binary 101) lies at +x, -y,
            // +z.
            for (int i = 0; i < 8; ++i)
                corner[i] =
                    s.center + x * (i & 1 ? h.x : -h.x) + y * (i & 2 ? h.y : -h.y) + z * (i & 4 ? h.z : -h.z);
            // Corners one bit apart share an edge. Drawing only from the corner with the bit clear
            // gives each of the 12 edges once.
            for (int i = 0; i < 8; ++i)
                for (int bit : {1, 2, 4})
                    if (!(i & bit)) sink(corner[i], corner[i | bit], color);
            break;
        }
        case ColliderShape::Sphere:
            circle(sink, s.center, x, y, s.radius, color);
            circle(sink, s.center, y, z, s.radius, color);
            circle(sink, s.center, z, x, s.radius, color);
            break;
        case ColliderShape::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            circle(sink, a, x, z, s.radius, color);
            circle(sink, b, x, z, s.radius, color);
            for (glm::vec3 side : {x, -x, z, -z}) sink(a + side * s.radius, b + side * s.radius, color);
            // Half circles close the caps: those at b bulge along +y and those at a along -y, so a
            // has to be the lower end and b the upper.
            circle(sink, b, x, y, s.radius, color, 8, 0.0f, 3.1415927f);
            circle(sink, b, z, y, s.radius, color, 8, 0.0f, 3.1415927f);
            circle(sink, a, x, -y, s.radius, color, 8, 0.0f, 3.1415927f);
            circle(sink, a, z, -y, s.radius, color, 8, 0.0f, 3.1415927f);
            break;
        }
    }
}

}  // namespace

void PhysicsWorld::debugLines(const LineSink& sink) {
    if (!sink) return;
    const glm::vec4 staticColor(0.6f, 0.6f, 0.6f, 1), kinematicColor(0.3f, 0.5f, 1, 1),
        dynamicColor(0.2f, 0.9f, 0.3f, 1), sleepingColor(0.4f, 0.6f, 0.4f, 1), triggerColor(1, 0.9f, 0.2f, 1),
        characterColor(0.2f, 0.9f, 0.9f, 1);
    for (auto& rp : impl_->colliders) {
        auto& r = *rp;
        if (!r.valid) continue;
        glm::vec4 color = staticColor;
        // The order of the tests decides: a trigger on a rigid body shows as a trigger, and a
        // character always as a character.
        if (r.character) {
            color = characterColor;
        } else if (r.trigger) {
            color = triggerColor;
        } else if (r.body) {
            if (r.body->rb->isKinematic()) {
                color = kinematicColor;
            } else {
                // A body that has no Bullet body yet is drawn like a sleeping one.
                color = r.body->body && r.body->body->isActive() ? dynamicColor : sleepingColor;
            }
        } else if (r.motion == Motion::Kinematic) {
            color = kinematicColor;
        }
        outline(sink, r.collider->worldShape(), color);
    }
}

// Blends the two stored poses by the leftover time, so the result trails the newest pose by up to
// one step. A body without a record gives its plain transform.
glm::vec3 PhysicsWorld::interpolatedPosition(const Rigidbody& body) const {
    Impl::BodyRecord* b = impl_->record(body);
    if (!b) return body.transform().position();
    return glm::mix(b->prevPos, b->curPos, interpolationAlpha());
}

glm::quat PhysicsWorld::interpolatedRotation(const Rigidbody& body) const {
    Impl::BodyRecord* b = impl_->record(body);
    if (!b) return body.transform().rotation();
    return glm::slerp(b->prevRot, b->curRot, interpolationAlpha());
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<std::pair<uint64_t, Collider*>> v;
    v.reserve(impl_->colliders.size());
    for (auto& r : impl_->colliders) v.emplace_back(r->serial, r->collider);
    // Sorted by serial, so callers get an order that does not depend on how the records are
    // stored.
    std::sort(v.begin(), v.end());
    std::vector<Collider*> out;
    out.reserve(v.size());
    for (auto& [s, c] : v) out.push_back(c);
    return out;
}

uint64_t PhysicsWorld::staticRevision() const {
    return impl_->staticRevision;
}

uint64_t PhysicsWorld::staticRevision(LayerMask layers) const {
    uint64_t sum = 0;  // each count only grows, so the sum changes whenever one of them does
    // The index is the layer number. Results can only be compared when they come from the same
    // mask: counts of 3 and 5 give 8, and a change in either gives more.
    for (size_t i = 0; i < impl_->staticByLayer.size(); ++i)
        if (layers.contains(static_cast<int>(i))) sum += impl_->staticByLayer[i];
    return sum;
}
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->contacts.pairCount();
}

}  // namespace engine
