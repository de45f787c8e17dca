#pragma once
// PhysicsWorld's private half: the Bullet world and the records of every collider and body.
// Internal to the physics module; game code never includes it.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Records.h"

namespace engine {

// Pairs are made only where the layer matrix allows, never between two static colliders and never
// between two colliders of the same object.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet moves only rigid bodies; the sync keeps every standalone collider's bounds, so the step
// leaves those alone instead of working out each moving collider's bounds a second time.
struct SteppedWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    using ColliderRecord = physics_detail::ColliderRecord;
    using BodyRecord = physics_detail::BodyRecord;

    // registration
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);

    // keeping Bullet in step with the scene
    void syncAll();
    void syncStandalone(ColliderRecord& r, bool force);
    void syncBody(BodyRecord& b);
    void rebuildBody(BodyRecord& b);
    // rebuildBody's stages. The object's pose, and its inverse rotation.
    struct BodyPose {
        glm::vec3 P;
        glm::quat R;
        glm::quat invR;
    };
    // Out of Bullet, keeping a moving body's velocities; false when it was not in.
    bool takeOutBody(BodyRecord& b, glm::vec3& keepV, glm::vec3& keepW);
    btVector3 massOf(BodyRecord& b, const BodyPose& at);
    float makeBodyShape(BodyRecord& b, const BodyPose& at);
    void setUpBody(BodyRecord& b, const BodyPose& at, const btVector3& inertia, float minExtent);
    void attach(ColliderRecord& r);
    void detach(ColliderRecord& r);
    void addToBullet(ColliderRecord& r);
    void updateBounds(ColliderRecord& r);
    void staticChanged(int layer);
    void removeFromBullet(ColliderRecord& r);
    void refilterAll();
    physics_detail::Motion motionFor(const ColliderRecord& r) const;
    BodyRecord* bodyOf(const GameObject& o) const;
    void reportInvalid(bool& reported, const Component& c, const char* what);
    void dropContacts(const Collider& c);
    void flushIfIdle();

    // stepping
    void applyForces();
    void writeBack();
    void collectContacts();

    ColliderRecord* record(const Collider& c) const;
    BodyRecord* record(const Rigidbody& b) const;
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    // Colliders whose bounds touch the box (valid ones only).
    void candidates(const glm::vec3& min, const glm::vec3& max, std::vector<ColliderRecord*>& out) const;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    physics_detail::SyncQueue colliderQueue;  // by collider slot
    physics_detail::SyncQueue bodyQueue;      // by body slot
    physics_detail::ContactTracker contacts;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    uint64_t serial = 0;
    uint64_t staticRevision = 1;
    std::array<uint64_t, 32> staticByLayer{};  // the same changes, counted by the collider's layer
    uint64_t matrixRevision = 0;
    int busy = 0;  // inside sync or step: hooks wait
    bool unloading = false;
};

}  // namespace engine
