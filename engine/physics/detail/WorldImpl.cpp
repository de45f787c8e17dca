/*
 * Mirrors the engine's colliders and rigid bodies in a Bullet world and carries the results back.
 * Each component gets a record that watches its transform and owns a flag in a queue; syncAll
 * visits the flagged records and moves, rebuilds or re-adds their Bullet objects. Solid colliders
 * on an object with a registered rigid body become children of that body's compound shape, while
 * triggers and characters stand alone. Forces go in through applyForces, and writeBack and
 * collectContacts bring out poses and touches. Components are found by slot number, so record
 * list, queue flags and component slots must change together.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {

using namespace physics_detail;

namespace {

// A moving collider's broadphase box reaches this far past its bounds, plus this share of its
// half diagonal (a big monster moves further between its own updates).
constexpr btScalar kBoundsPad = 0.5f;
constexpr btScalar kBoundsPadShare = 0.25f;

// Layers outside 0 to 31 get group 0, which PairFilter rejects against everything. Layer 31 sets
// the sign bit, which is harmless because the value is used as bits.
int groupOf(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}
int maskOf(int layer) {
    return static_cast<int>(CollisionMatrix::maskOf(layer));
}
// Stored as the Bullet object's second user index, so PairFilter can tell that two objects belong
// to the same game object.
int ownerKey(const GameObject& o) {
    return static_cast<int>(o.id().index);
}

std::unique_ptr<btCollisionShape> makeShape(const WorldShape& s) {
    switch (s.kind) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(bt(s.halfExtents));
            float minHalf = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // The margin shrinks with thin boxes so that it stays a small part of them: a smallest
            // half extent of 0.1 gives 0.02, and from 0.2 upwards the cap of 0.04 applies.
            box->setMargin(std::min(0.04f, 0.2f * minHalf));
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Capsule:
            // Bullet's capsule height is the distance between the two cap centres, without the
            // caps, hence twice the half segment.
            return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
    }
    return nullptr;
}

// Compares size and kind but not pose, so a collider that merely moved keeps its Bullet shape. The
// comparison is exact: the smallest change in size counts.
bool sameDims(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment;
}

btTransform poseOf(const WorldShape& s) {
    return btTransform(bt(s.rotation), bt(s.center));
}

// Takes a record out of its list and queue (the last one fills its slot) and off its transform.
template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& v, SyncQueue& queue, Transform& t, int slot,
                auto&& fixSlot) {
    // The watcher goes first, while v[slot] still holds the record being removed; after the move
    // below that slot belongs to another record.
    t.removeWatcher(*v[slot]);
    // Removing slot 1 of 4 moves the record of slot 3 into slot 1. Its queue flag moves with it,
    // so a pending sync is not lost, and fixSlot corrects the slot number kept in the component.
    if (slot + 1 != static_cast<int>(v.size())) {
        v[slot] = std::move(v.back());
        v[slot]->slot = slot;
        queue.flags[slot] = queue.flags.back();
        fixSlot(*v[slot], slot);
    }
    v.pop_back();
    queue.flags.pop_back();
}

// Appends a record and its queue flag at the same index. Records live on the heap, so the pointer
// given to the transform stays good when the vector grows. The flag starts clear because the
// callers sync or rebuild the new record themselves.
template <class T>
T& pushRecord(std::vector<std::unique_ptr<T>>& v, SyncQueue& queue, Transform& t, std::unique_ptr<T> rec) {
    rec->queue = &queue;
    rec->slot = static_cast<int>(v.size());
    t.addWatcher(*rec);
    v.push_back(std::move(rec));
    queue.flags.push_back(0);
    return *v.back();
}

}  // namespace

// Both sides must accept each other's group; one willing side is not enough. Pairs of static
// objects are dropped since neither can move, and so are pairs with the same owner key, so that a
// trigger does not touch the body it rides on.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return true;
    if (a->isStaticObject() && b->isStaticObject()) return false;
    return a->getUserIndex2() != b->getUserIndex2();
}

// Skips standalone colliders because updateBounds maintains their padded boxes. Refreshing them
// here would put the tight box back each step and undo the saving.
void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (o->getUserIndex() != KindCollider && (m_forceUpdateAllAabbs || o->isActive()))
            updateSingleAabb(o);
    }
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(bt(gravity));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    matrixRevision = CollisionMatrix::revision();
    // A moving collider's box in the broadphase reaches ahead by its own half size the way it moves:
    // a walker leaves it (a tree update and a search for new pairs) every few steps, not every one.
    broadphase.m_prediction = 1.0f;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet objects leave the world before it goes.
    for (auto& r : colliders) {
        // Must come before the record is freed, as the world holds a bare pointer to its collision
        // object.
        removeFromBullet(*r);
        r->transform->removeWatcher(*r);
    }
    for (auto& b : bodies) {
        if (b->inBullet) world.removeRigidBody(b->body.get());
        b->rb->transform().removeWatcher(*b);
    }
}

// ---------------------------------------------------------------- records

PhysicsWorld::Impl::ColliderRecord* PhysicsWorld::Impl::record(const Collider& c) const {
    // The back pointer is checked as well as the range, so a component whose slot is stale or
    // belongs to another world yields null instead of somebody else's record.
    return c.slot_ >= 0 && c.slot_ < static_cast<int>(colliders.size()) && colliders[c.slot_]->collider == &c
               ? colliders[c.slot_].get()
               : nullptr;
}

PhysicsWorld::Impl::BodyRecord* PhysicsWorld::Impl::record(const Rigidbody& b) const {
    return b.slot_ >= 0 && b.slot_ < static_cast<int>(bodies.size()) && bodies[b.slot_]->rb == &b
               ? bodies[b.slot_].get()
               : nullptr;
}

PhysicsWorld::Impl::BodyRecord* PhysicsWorld::Impl::bodyOf(const GameObject& o) const {
    for (Rigidbody* rb : o.getComponents<Rigidbody>())
        if (rb->world_ == &owner)
            if (BodyRecord* b = record(*rb)) return b;
    return nullptr;
}

// Chooses between static and kinematic for a collider that stands alone. Anything that has moved,
// or is expected to because a body or an active character controller sits on the same object,
// starts as kinematic.
Motion PhysicsWorld::Impl::motionFor(const ColliderRecord& r) const {
    if (r.character || r.moved) return Motion::Kinematic;
    const GameObject& o = r.collider->gameObject();
    if (bodyOf(o)) return Motion::Kinematic;  // a trigger riding a rigid body
    for (CharacterController* cc : o.getComponents<CharacterController>())
        if (cc->isActiveAndEnabled()) return Motion::Kinematic;
    return Motion::Static;
}

// Logs once per fault: the flag stays set until a later sync or rebuild finds the component valid
// and clears it, so a lasting fault does not fill the log.
void PhysicsWorld::Impl::reportInvalid(bool& reported, const Component& c, const char* what) {
    if (reported) return;
    reported = true;
    std::string type(c.typeName().empty() ? "collider" : c.typeName());
    logError(type, " on '", c.gameObject().name(), "': ", what,
             "; it is left out of physics until that is fixed");
}

void PhysicsWorld::Impl::dropContacts(const Collider& c) {
    contacts.removeCollider(c, unloading);
}

// Holds contact changes back while syncAll is walking the lists, which it marks by raising busy,
// and during unloading.
void PhysicsWorld::Impl::flushIfIdle() {
    if (busy == 0 && !unloading) contacts.flush();
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Impl::addCollider(Collider& c) {
    if (record(c)) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->transform = &c.transform();
    rec->owner = &c.gameObject();
    rec->character = dynamic_cast<CharacterController*>(&c);
    // Taken from a running counter, so unlike the slot it does not change when another record is
    // removed.
    rec->serial = ++serial;
    rec->trigger = c.isTrigger();
    rec->moved = c.moving_;  // a collider that ever moved comes back as a moving one
    rec->layer = c.gameObject().layer();
    // Must equal the index pushRecord is about to use, or record() will not find the collider.
    c.slot_ = static_cast<int>(colliders.size());
    c.world_ = &owner;
    attach(pushRecord(colliders, colliderQueue, c.transform(), std::move(rec)));
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    ColliderRecord* r = record(c);
    if (!r) return;
    // everStatic stays set after a collider turns kinematic, so removing one that was static at
    // some time also counts as a static change.
    bool wasStatic = r->everStatic && !r->trigger;
    detach(*r);
    dropContacts(c);
    if (wasStatic) staticChanged(r->layer);
    // Frees the record, so r must not be used from here on; the remaining lines go through c.
    swapRemove(colliders, colliderQueue, *r->transform, c.slot_,
               [](ColliderRecord& moved, int slot) { moved.collider->slot_ = slot; });
    c.slot_ = -1;
    c.world_ = nullptr;
    flushIfIdle();
}

void PhysicsWorld::Impl::colliderChanged(Collider& c) {
    ColliderRecord* r = record(c);
    if (!r) return;
    if (r->trigger != c.isTrigger()) {
        // Triggers stand alone; solid colliders of a body belong to its shape.
        detach(*r);
        // Set between the two calls because attach reads the flag to choose between joining the
        // body and standing alone, while detach goes by r.body.
        r->trigger = c.isTrigger();
        attach(*r);
    } else if (r->body) {
        r->body->dirty = true;
        rebuildBody(*r->body);
    } else {
        r->dirty = true;
        syncStandalone(*r, true);
    }
    flushIfIdle();
}

// Solid colliders other than characters join the object's body if it has one, and the whole body
// is rebuilt. All others get a collision object of their own.
void PhysicsWorld::Impl::attach(ColliderRecord& r) {
    BodyRecord* body = (!r.trigger && !r.character) ? bodyOf(r.collider->gameObject()) : nullptr;
    if (body) {
        r.body = body;
        body->members.push_back(&r);
        body->dirty = true;
        rebuildBody(*body);
        return;
    }
    r.motion = motionFor(r);
    r.dirty = true;
    syncStandalone(r, true);
}

void PhysicsWorld::Impl::detach(ColliderRecord& r) {
    if (BodyRecord* b = r.body) {
        // The record leaves the member list before the rebuild, so the new compound is made
        // without it.
        b->members.erase(std::remove(b->members.begin(), b->members.end(), &r), b->members.end());
        r.body = nullptr;
        r.childIndex = -1;
        b->dirty = true;
        rebuildBody(*b);
        // Released only after the rebuild, because until then the body's compound still points at
        // this shape.
        r.btShape.reset();
        r.valid = false;
        return;
    }
    // The world must let go of the object before the object and its shape are destroyed.
    removeFromBullet(r);
    r.object.reset();
    r.btShape.reset();
    r.valid = false;
}

void PhysicsWorld::Impl::addToBullet(ColliderRecord& r) {
    if (!r.object) r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.btShape.get());
    o.setWorldTransform(poseOf(r.shape));
    o.setInterpolationWorldTransform(poseOf(r.shape));
    int flags = r.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT;
    // A trigger still gets manifolds, which collectContacts reads, but the solver does not push
    // anything apart for it.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static colliders sleep so Bullet skips their bounds every step; moving ones never sleep.
    o.forceActivationState(r.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // The user data and flags are set before the add, since PairFilter reads them as soon as the
    // new proxy is paired with others.
    o.setUserPointer(&r);
    o.setUserIndex(KindCollider);
    o.setUserIndex2(ownerKey(r.collider->gameObject()));
    world.addCollisionObject(&o, groupOf(r.layer), maskOf(r.layer));
    // Minimum above maximum means there is no padded box yet. No real box can lie at or above 1
    // and at or below -1 at once, so the first updateBounds after an add sets a fresh one.
    r.padMin = btVector3(1.0f, 1.0f, 1.0f);  // the broadphase now holds the tight box
    r.padMax = btVector3(-1.0f, -1.0f, -1.0f);
    r.inBullet = true;
    if (r.motion == Motion::Static) r.everStatic = true;
}

// Keeps the collision object itself, so addToBullet can fill it in again and reuse it.
void PhysicsWorld::Impl::removeFromBullet(ColliderRecord& r) {
    if (!r.inBullet) return;
    world.removeCollisionObject(r.object.get());
    r.inBullet = false;
}

// Brings a standalone collider in line with its transform, layer and size. It has three outcomes:
// an invalid shape leaves the world, a change of pose alone moves the object in place, and
// anything else removes and re-adds it. Without force it returns early when the transform version
// and layer are unchanged and nothing is marked dirty.
void PhysicsWorld::Impl::syncStandalone(ColliderRecord& r, bool force) {
    Transform& t = *r.transform;
    uint64_t v = t.version();
    int layer = r.owner->layer();
    if (!force && !r.dirty && v == r.version && layer == r.layer) return;
    WorldShape ws = r.collider->worldShape();
    bool layerChanged = layer != r.layer;
    // Reports the layer being left, so it has to run before r.layer is overwritten. The new layer
    // is reported after the object has been added again.
    if (layerChanged && r.inBullet && r.motion == Motion::Static && !r.trigger) staticChanged(r.layer);
    r.version = v;
    r.layer = layer;
    if (!ws.valid) {
        bool badPlace = !finite(t.position()) || !finite(t.rotation());
        reportInvalid(r.reportedInvalid, *r.collider,
                      badPlace ? "its position or rotation is not a finite number"
                               : "its size must be positive and finite");
        if (r.inBullet) {
            if (r.motion == Motion::Static && !r.trigger) staticChanged(r.layer);
            removeFromBullet(r);
            dropContacts(*r.collider);
        }
        r.valid = false;
        // Cleared although the shape is invalid: the next attempt waits for a new transform
        // version, a layer change or a forced sync rather than happening at every sync.
        r.dirty = false;
        r.shape = ws;
        return;
    }
    r.reportedInvalid = false;
    // A layer change needs a re-add because Bullet takes group and mask when an object is added.
    bool rebuild = !r.valid || r.dirty || !r.inBullet || layerChanged || !sameDims(ws, r.shape);
    // Narrower than rebuild: a collider that just switches from layer 3 to layer 5 is added again
    // with the shape it already has.
    bool newShape = !r.btShape || !r.valid || !sameDims(ws, r.shape);
    // Requires an earlier valid shape, so being placed for the first time does not count as
    // moving.
    bool moved = r.valid && (ws.center != r.shape.center || ws.rotation != r.shape.rotation);
    // A static collider that moves becomes kinematic for good. The mark on the component outlives
    // the record, so adding the collider again later starts it as a moving one.
    if (moved && r.motion == Motion::Static) {
        r.moved = true;
        r.collider->moving_ = true;
        r.motion = Motion::Kinematic;
        rebuild = true;
        if (!r.trigger) staticChanged(r.layer);
    }
    r.shape = ws;
    r.valid = true;
    r.dirty = false;
    if (rebuild) {
        // Removal comes before the shape is replaced, as the world must not hold an object whose
        // shape has been freed.
        removeFromBullet(r);
        if (newShape) r.btShape = makeShape(ws);
        addToBullet(r);
        if (r.motion == Motion::Static && !r.trigger) staticChanged(r.layer);
    } else {
        r.object->setWorldTransform(poseOf(ws));
        updateBounds(r);
    }
}

// Bumps the overall counter and the one for the layer. A layer outside the table shows up in the
// overall counter alone.
void PhysicsWorld::Impl::staticChanged(int layer) {
    ++staticRevision;
    if (layer >= 0 && layer < static_cast<int>(staticByLayer.size())) ++staticByLayer[layer];
}

// Gives the broadphase a generous box and leaves it alone while the real bounds stay inside, so
// small moves cost no tree update.
void PhysicsWorld::Impl::updateBounds(ColliderRecord& r) {
    btCollisionObject& o = *r.object;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // The same allowance Bullet adds in its own bounds update, so that contacts within the
    // breaking distance still get a pair.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const bool inside = lo.x() >= r.padMin.x() && lo.y() >= r.padMin.y() && lo.z() >= r.padMin.z() &&
                        hi.x() <= r.padMax.x() && hi.y() <= r.padMax.y() && hi.z() <= r.padMax.z();
    if (inside) return;
    // Squared length: the limit is a diagonal of a million units.
    if ((hi - lo).length2() >= btScalar(1e12)) {
        world.updateSingleAabb(&o);  // Bullet's own check: it takes such a box out of the simulation
        return;
    }
    // A walker leaves its padded box every few dozen steps rather than touching the tree every step;
    // left alone, its proxy settles among the still ones. Queries and contacts stay exact: the box
    // only decides which pairs the narrow phase looks at.
    const btScalar pad = kBoundsPad + kBoundsPadShare * (hi - lo).length() * btScalar(0.5);
    // For bounds with a diagonal of 4 the half diagonal is 2, so the pad is 0.5 + 0.25 * 2 = 1 on
    // each side.
    const btVector3 padding(pad, pad, pad);
    r.padMin = lo - padding;
    r.padMax = hi + padding;
    // Goes to the broadphase directly because updateSingleAabb would compute and store the tight
    // box instead.
    broadphase.setAabb(o.getBroadphaseHandle(), r.padMin, r.padMax, &dispatcher);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::addBody(Rigidbody& rb) {
    if (record(rb)) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rb.slot_ = static_cast<int>(bodies.size());
    rb.world_ = &owner;
    BodyRecord& b = pushRecord(bodies, bodyQueue, rb.transform(), std::move(rec));
    // The object's solid colliders join the body; its triggers now ride a moving thing.
    for (Collider* c : rb.gameObject().getComponents<Collider>()) {
        ColliderRecord* r = record(*c);
        if (!r || r->body) continue;
        if (!r->trigger && !r->character) {
            // A collider that joins the body stops being part of the static scene, so its layer is
            // reported before it goes.
            if (r->everStatic) staticChanged(r->layer);
            removeFromBullet(*r);
            r->object.reset();
            r->body = &b;
            // Collected without a rebuild each time; the single rebuildBody at the end takes in
            // all the members.
            b.members.push_back(r);
        } else if (r->motion == Motion::Static) {
            r->motion = Motion::Kinematic;
            r->dirty = true;
            syncStandalone(*r, true);
        }
    }
    b.dirty = true;
    rebuildBody(b);
}

void PhysicsWorld::Impl::removeBody(Rigidbody& rb) {
    BodyRecord* b = record(rb);
    if (!b) return;
    if (b->inBullet) world.removeRigidBody(b->body.get());
    b->inBullet = false;
    // Taken out of the record first, because swapRemove frees the record while the colliders still
    // need to be put back.
    std::vector<ColliderRecord*> members = std::move(b->members);
    b->members.clear();
    b->children.clear();
    swapRemove(bodies, bodyQueue, rb.transform(), rb.slot_,
               [](BodyRecord& moved, int slot) { moved.rb->slot_ = slot; });
    rb.slot_ = -1;
    rb.world_ = nullptr;
    // Its colliders stand alone again (as moving colliders: the body carried them).
    for (ColliderRecord* r : members) {
        r->body = nullptr;
        r->childIndex = -1;
        r->moved = true;
        r->collider->moving_ = true;
        r->motion = Motion::Kinematic;
        r->btShape.reset();
        // Makes syncStandalone create a new shape and treat the pose as a first placement.
        r->valid = false;
        r->dirty = true;
        syncStandalone(*r, true);
    }
}

void PhysicsWorld::Impl::bodyChanged(Rigidbody& rb) {
    if (BodyRecord* b = record(rb)) {
        b->dirty = true;
        rebuildBody(*b);
    }
}

// Takes the body out of the world, works out mass and shape again and puts it back. A dynamic body
// keeps its velocity across this, so changing a collider does not stop it in flight. If the pose
// is not finite the body stays out and is queued for another try.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    GameObject& go = rb.gameObject();
    Transform& t = go.transform();
    glm::vec3 keepV(0.0f), keepW(0.0f);
    const bool hadBody = takeOutBody(b, keepV, keepW);
    b.version = t.version();
    b.layer = go.layer();
    b.dirty = false;
    glm::vec3 P = t.position();
    glm::quat R = t.rotation();
    if (!finite(P) || !finite(R)) {
        reportInvalid(b.reportedInvalid, rb, "its position or rotation is not a finite number");
        b.valid = false;
        bodyQueue.mark(b.slot);  // tried again at every sync
        return;
    }
    b.reportedInvalid = false;
    // Remembered so that syncBody can tell a change of scale, which needs new shapes, from a plain
    // move.
    b.scale = glm::abs(t.lossyScale());
    const glm::quat invR = glm::conjugate(R);
    const BodyPose pose{P, R, invR};
    // Must run before the next two calls: it sets b.com, which both the child offsets and the
    // body's placement use.
    const btVector3 inertia = massOf(b, pose);
    const float minExtent = makeBodyShape(b, pose);
    setUpBody(b, pose, inertia, minExtent);
    const bool kinematic = rb.isKinematic();
    btRigidBody& body = *b.body;
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Forced because a plain state change does not leave DISABLE_DEACTIVATION, which the body
        // still has if it was kinematic before.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
        body.setLinearVelocity(bt(keepV));
        body.setAngularVelocity(bt(keepW));
    }
    // On the first build both poses start at the current place, so there is no false movement from
    // a default pose. Later rebuilds leave the history as it is.
    if (!hadBody && !b.valid) {
        b.prevPos = b.curPos = P;
        b.prevRot = b.curRot = R;
    }
    b.inBullet = true;
    b.valid = true;
}

// Returns whether the body was in the world. The velocities are written only for a dynamic body;
// otherwise the caller's zeros remain.
bool PhysicsWorld::Impl::takeOutBody(BodyRecord& b, glm::vec3& keepV, glm::vec3& keepW) {
    if (!b.body || !b.inBullet) return false;
    // A kinematic body's velocity is Bullet's estimate from its moves: not worth keeping.
    if (!b.body->isKinematicObject()) {
        keepV = gl(b.body->getLinearVelocity());
        keepW = gl(b.body->getAngularVelocity());
    }
    world.removeRigidBody(b.body.get());
    b.inBullet = false;
    return true;
}

// Mass and inertia come from every solid collider of the object, enabled or not. Sets the centre of
// mass; returns the inertia (none for a kinematic body).
btVector3 PhysicsWorld::Impl::massOf(BodyRecord& b, const BodyPose& at) {
    Rigidbody& rb = *b.rb;
    glm::vec3 comSum(0.0f);
    float volSum = 0.0f;
    std::vector<std::pair<WorldShape, std::unique_ptr<btCollisionShape>>> all;
    for (Collider* c : rb.gameObject().getComponents<Collider>()) {
        if (c->isTrigger() || dynamic_cast<CharacterController*>(c)) continue;
        WorldShape ws = c->worldShape();
        if (!ws.valid) continue;
        // The floor keeps the total above zero, so a vanishingly small collider cannot cause a
        // division by zero.
        float vol = std::max(volumeOf(ws), 1e-6f);
        comSum += (at.invR * (ws.center - at.P)) * vol;
        volSum += vol;
        all.emplace_back(ws, makeShape(ws));
    }
    // The average of the shape centres weighted by volume, in the body's unrotated frame but at
    // world scale. A volume of 1 at x = 0 and one of 3 at x = 2 give x = 1.5.
    b.com = volSum > 0.0f ? comSum / volSum : glm::vec3(0.0f);
    btVector3 inertia(0, 0, 0);
    if (rb.isKinematic()) return inertia;
    const float mass = rb.mass();
    // Without colliders there is nothing to compute from, and Bullet reads zero inertia as unable
    // to turn. A mass of 2 gets 0.2 on each axis.
    if (all.empty()) return btVector3(0.1f, 0.1f, 0.1f) * mass;
    // Children are placed relative to the centre of mass, so the inertia is taken about that
    // point. The compound just borrows the shapes, which live in the list above until the function
    // returns.
    btCompoundShape tmp(true, static_cast<int>(all.size()));
    for (auto& [ws, shape] : all)
        tmp.addChildShape(btTransform(bt(at.invR * ws.rotation), bt(at.invR * (ws.center - at.P) - b.com)),
                          shape.get());
    tmp.calculateLocalInertia(mass, inertia);
    return inertia;
}

// The shape: the valid, enabled members. Returns the smallest extent of their bounds (1e30 for none).
float PhysicsWorld::Impl::makeBodyShape(BodyRecord& b, const BodyPose& at) {
    b.children.clear();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    float minExtent = 1e30f;
    for (ColliderRecord* r : b.members) {
        WorldShape ws = r->collider->worldShape();
        // Members take the body's version and layer because they are synced with it and not on
        // their own.
        r->version = b.version;
        r->layer = b.layer;
        r->dirty = false;
        if (!ws.valid) {
            reportInvalid(r->reportedInvalid, *r->collider, "its size must be positive and finite");
            r->valid = false;
            r->childIndex = -1;
            continue;
        }
        r->reportedInvalid = false;
        r->shape = ws;
        r->valid = true;
        r->btShape = makeShape(ws);
        btTransform local(bt(at.invR * ws.rotation), bt(at.invR * (ws.center - at.P) - b.com));
        compound->addChildShape(local, r->btShape.get());
        // Counts the children added so far, not the members, to match Bullet's child index. With
        // members A, B and C where B is invalid, C gets index 1; colliderOf relies on this to find
        // the collider that was hit.
        r->childIndex = static_cast<int>(b.children.size());
        b.children.push_back(r);
        Bounds bb = boundsOf(ws);
        glm::vec3 sz = bb.size();
        minExtent = std::min({minExtent, sz.x, sz.y, sz.z});
    }
    if (b.children.empty()) {
        b.shape = std::make_unique<btSphereShape>(0.05f);  // collides with nothing (mask 0 below)
    } else {
        // Frees the old shape while the Bullet body still refers to it. That works only because
        // the body is out of the world until setUpBody gives it the new one.
        b.shape = std::move(compound);
    }
    return minExtent;
}

// Bullet's body made or given the new shape and mass, placed, and added to the world.
void PhysicsWorld::Impl::setUpBody(BodyRecord& b, const BodyPose& at, const btVector3& inertia,
                                   float minExtent) {
    Rigidbody& rb = *b.rb;
    const bool kinematic = rb.isKinematic();
    const float mass = kinematic ? 0.0f : rb.mass();
    // The Bullet body is created once and then reused by later rebuilds.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, b.shape.get(), inertia);
        b.body = std::make_unique<btRigidBody>(ci);
    } else {
        b.body->setCollisionShape(b.shape.get());
        b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    body.updateInertiaTensor();
    // Bullet puts a body's origin at its centre of mass. With the object at (10, 0, 0), unrotated,
    // and a centre of mass of (0, 1, 0), the body sits at (10, 1, 0); writeBack reverses this.
    btTransform pose(bt(at.R), bt(at.P + at.R * b.com));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Stops the world from giving the body its own gravity on adding, so that the setGravity call
    // after the add decides.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet scales velocity by (1 - damping) to the power of the time step, so this form gives a
    // decay of exp(-drag * t). A drag of 1 becomes about 0.632 and leaves some 37% of the speed
    // after one second. Negative drag counts as zero.
    body.setDamping(1.0f - std::exp(-std::max(rb.drag(), 0.0f)),
                    1.0f - std::exp(-std::max(rb.angularDrag(), 0.0f)));
    body.setUserPointer(&b);
    body.setUserIndex(KindBody);
    body.setUserIndex2(ownerKey(rb.gameObject()));
    // Sweeps bodies that move more than half their smallest extent in a step, so they do not pass
    // through thin things. An extent of 1 gives a threshold of 0.5 and a sphere of 0.4.
    if (!b.children.empty() && minExtent < 1e29f) {
        body.setCcdMotionThreshold(minExtent * 0.5f);
        body.setCcdSweptSphereRadius(minExtent * 0.4f);
    }
    world.addRigidBody(&body, groupOf(b.layer), b.children.empty() ? 0 : maskOf(b.layer));
    body.setGravity(rb.useGravity() ? bt(gravity) : btVector3(0, 0, 0));
}

// A change of pose alone moves the existing Bullet body; a change of scale or layer, a dirty mark
// or an invalid state goes through a full rebuild.
void PhysicsWorld::Impl::syncBody(BodyRecord& b) {
    Transform& t = b.rb->transform();
    uint64_t v = t.version();
    int layer = b.rb->gameObject().layer();
    if (v == b.version && layer == b.layer && !b.dirty && b.valid) return;
    if (b.dirty || layer != b.layer || !b.valid || glm::abs(t.lossyScale()) != b.scale) {
        rebuildBody(b);
        return;
    }
    glm::vec3 P = t.position();
    glm::quat R = t.rotation();
    b.version = v;
    if (!finite(P) || !finite(R)) {
        reportInvalid(b.reportedInvalid, *b.rb, "its position or rotation is not a finite number");
        if (b.inBullet) world.removeRigidBody(b.body.get());
        b.inBullet = false;
        b.valid = false;
        bodyQueue.mark(b.slot);  // tried again at every sync
        return;
    }
    btTransform pose(bt(R), bt(P + R * b.com));
    btRigidBody& body = *b.body;
    if (b.rb->isKinematic()) {
        // Bullet works out the kinematic velocity from the last pose, so moved bodies push.
        body.setWorldTransform(pose);
    } else {
        // Moving a dynamic body by hand teleports it.
        body.setWorldTransform(pose);
        // Set to the same pose so the jump is not taken for motion. The previous and current poses
        // are reset for the same reason.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        b.prevPos = b.curPos = P;
        b.prevRot = b.curRot = R;
    }
    // Refreshed at once so that candidates() finds the body in its new place before the next step.
    world.updateSingleAabb(&body);
    for (ColliderRecord* r : b.members) r->version = v;
}

// Group and mask are fixed when an object is added, so a changed matrix means adding everything
// again. Bodies are just marked here; syncAll calls this before reading the queues, so they are
// rebuilt in the same pass.
void PhysicsWorld::Impl::refilterAll() {
    matrixRevision = CollisionMatrix::revision();
    for (auto& r : colliders) {
        if (!r->inBullet) continue;
        removeFromBullet(*r);
        addToBullet(*r);
    }
    for (auto& b : bodies) {
        b->dirty = true;
        bodyQueue.mark(b->slot);
    }
}

void PhysicsWorld::Impl::syncAll() {
    ++busy;
    if (matrixRevision != CollisionMatrix::revision()) refilterAll();
    // Only the queued records, in slot order. Indices: removal of invalid colliders does not reorder
    // the lists (no hooks run in here). A record queued meanwhile waits for the next sync.
    if (colliderQueue.any) {
        // Cleared before the loop, so a mark made while it runs survives for the next sync.
        colliderQueue.any = false;
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (!colliderQueue.flags[i]) continue;
            colliderQueue.flags[i] = 0;
            ColliderRecord& r = *colliders[i];
            if (!r.body) syncStandalone(r, false);  // a body's own colliders go with the body
        }
    }
    if (bodyQueue.any) {
        bodyQueue.any = false;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodyQueue.flags[i]) continue;
            bodyQueue.flags[i] = 0;
            syncBody(*bodies[i]);
        }
    }
    --busy;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Impl::applyForces() {
    for (auto& b : bodies) {
        if (!b->inBullet || b->rb->isKinematic()) {
            // Forces on a kinematic body, or on one that is out of the world, are dropped rather
            // than saved for later.
            b->force = b->torque = glm::vec3(0.0f);
            continue;
        }
        if (b->force != glm::vec3(0.0f)) {
            // A sleeping body is not integrated, so it has to be woken for the force to have an
            // effect.
            b->body->activate(true);
            b->body->applyCentralForce(bt(b->force));
        }
        if (b->torque != glm::vec3(0.0f)) {
            b->body->activate(true);
            b->body->applyTorque(bt(b->torque));
        }
        b->force = b->torque = glm::vec3(0.0f);
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inBullet) continue;
        // Done for sleeping bodies too: their current pose no longer changes, so the previous one
        // catches up with it and they appear at rest.
        b.prevPos = b.curPos;
        b.prevRot = b.curRot;
        Transform& t = b.rb->transform();
        if (!b.rb->isKinematic() && b.body->isActive()) {
            const btTransform& T = b.body->getWorldTransform();
            glm::quat R = glm::normalize(gl(T.getRotation()));
            // Goes back from Bullet's centre of mass to the object's origin, the reverse of the
            // placement in setUpBody.
            glm::vec3 P = gl(T.getOrigin()) - R * b.com;
            t.setPosition(P);
            t.setRotation(R);
            // Read after both writes, so that syncBody does not take the simulation's own result
            // for a move by hand and teleport the body.
            b.version = t.version();
            for (ColliderRecord* r : b.members) r->version = b.version;
            b.curPos = P;
            b.curRot = R;
        } else if (b.rb->isKinematic()) {
            b.curPos = t.position();
            b.curRot = t.rotation();
        }
    }
}

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == KindCollider) return static_cast<ColliderRecord*>(o->getUserPointer())->collider;
    if (o->getUserIndex() == KindBody) {
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        // An index outside the list, such as -1, falls back to the first child.
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
        return b->children[childIndex]->collider;
    }
    return nullptr;
}

// Turns each contact point that is close enough into a touch, so one pair of colliders can appear
// several times in the list given to the tracker.
void PhysicsWorld::Impl::collectContacts() {
    std::vector<ContactTracker::Touch> touches;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A positive distance is a gap: Bullet keeps points for shapes that are near but not
            // yet touching.
            if (pt.getDistance() > ContactTracker::kKeepDistance) continue;
            Collider* a = colliderOf(m->getBody0(), pt.m_index0);
            Collider* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            ContactTracker::Touch t;
            t.a = a;
            t.b = b;
            t.trigger = a->isTrigger() || b->isTrigger();
            t.point = (gl(pt.getPositionWorldOnA()) + gl(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from the second object towards the first, that is from t.b to
            // t.a.
            t.normal = gl(pt.m_normalWorldOnB);
            t.impulse = pt.getAppliedImpulse();
            t.distance = pt.getDistance();
            touches.push_back(t);
        }
    }
    contacts.update(touches);
}

// ---------------------------------------------------------------- queries

namespace {
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* p) override {
        found.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        // Returning true keeps the search going through the remaining proxies.
        return true;
    }
};
}  // namespace

// Appends to out without clearing it. The result is a rough choice: standalone boxes may be
// padded, and a body that is found adds all its children, wherever each one is. Callers need an
// exact test on every shape.
void PhysicsWorld::Impl::candidates(const glm::vec3& min, const glm::vec3& max,
                                    std::vector<ColliderRecord*>& out) const {
    AabbCollector cb;
    // Bullet's aabbTest is not declared const, although this query does not change the set of
    // objects.
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(bt(min), bt(max), cb);
    for (const btCollisionObject* o : cb.found) {
        if (o->getUserIndex() == KindCollider) {
            auto* r = static_cast<ColliderRecord*>(o->getUserPointer());
            if (r->valid) out.push_back(r);
        } else if (o->getUserIndex() == KindBody) {
            for (ColliderRecord* r : static_cast<BodyRecord*>(o->getUserPointer())->children)
                out.push_back(r);
        }
    }
}

}  // namespace engine
