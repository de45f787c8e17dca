#pragma once
// The world's bookkeeping for each collider and rigid body (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class CharacterController;
class Rigidbody;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// userIndex of a Bullet object: what its user pointer is.
enum UserKind : int { KindCollider = 1, KindBody = 2, KindProbe = 3 };

struct BodyRecord;

// The records a sync must look at: those whose transform (or layer) changed since, and bodies that
// could not be built. A flag per record slot, so the sync takes them in slot order as a pass over
// every record would.
struct SyncQueue {
    std::vector<uint8_t> flags;
    bool any = false;
    void mark(int slot) {
        flags[slot] = 1;
        any = true;
    }
};

// Records watch their transform and put themselves on their world's queue when it changes.
struct QueuedRecord : TransformWatcher {
    SyncQueue* queue = nullptr;
    int slot = -1;
    void transformChanged() override { queue->mark(slot); }
};

struct ColliderRecord final : QueuedRecord {
    Collider* collider = nullptr;
    // The collider's transform and object, fixed for its life: the sync of every collider twice a
    // frame reads them without a call.
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    CharacterController* character = nullptr;  // set for character controllers
    uint64_t serial = 0;                       // registration order, for stable query order
    uint64_t version = 0;                      // transform version last synced
    int layer = 0;
    bool trigger = false;
    bool dirty = true;        // size, centre or trigger changed
    bool moved = false;       // a static collider that has moved counts as kinematic from then on
    bool everStatic = false;  // was part of the fixed geometry once (navigation may be built on it)
    bool valid = false;       // size and transform usable
    bool reportedInvalid = false;
    WorldShape shape;            // as last given to Bullet
    BodyRecord* body = nullptr;  // part of a rigid body's compound shape
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // standalone collision object
    // The padded box the broadphase holds for a moving collider; it is moved only when the collider
    // leaves it. Empty (padMin > padMax) until the first move after joining the world.
    btVector3 padMin{1.0f, 1.0f, 1.0f}, padMax{-1.0f, -1.0f, -1.0f};
    bool inBullet = false;
    Motion motion = Motion::Static;
};

struct BodyRecord final : QueuedRecord {
    Rigidbody* rb = nullptr;
    uint64_t version = 0;
    int layer = 0;
    bool dirty = true;  // compound needs rebuilding
    bool inBullet = false;
    bool valid = false;
    bool reportedInvalid = false;
    std::vector<ColliderRecord*> members;     // every collider of the body, valid or not
    std::vector<ColliderRecord*> children;    // the valid ones; index = compound child index
    std::unique_ptr<btCollisionShape> shape;  // compound, or a small sphere when there is no child
    std::unique_ptr<btRigidBody> body;
    glm::vec3 com{0.0f};    // centre of mass from the object's origin, object axes, scaled
    glm::vec3 scale{1.0f};  // lossy scale the shape was built with
    glm::vec3 prevPos{0.0f}, curPos{0.0f};
    glm::quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    glm::vec3 force{0.0f}, torque{0.0f};  // pending for the next step, world space
};

inline btVector3 bt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion bt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 gl(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat gl(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
