/*
 * Moves a convex shape through a Bullet world without ever adding it there, and returns where it
 * ended up. A move first pushes the shape out of overlaps, then sweeps up, sideways and down, each
 * stage starting where the last one stopped. Sweeps and overlap tests share one filter for what
 * counts as solid. The shape is held a skin width short of the surfaces it meets, and the later
 * stages rely on that gap.
 */
#include "engine/physics/detail/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {
namespace {

// Skips the mover's own colliders, by owner key, and probe objects. Only the other object's group
// bits are tested: group 4 blocks under mask 5 but not under mask 3.
bool blocks(const btBroadphaseProxy* proxy, int owner, uint32_t mask) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o || o->getUserIndex2() == owner || o->getUserIndex() == KindProbe) return false;
    if (!o->hasContactResponse()) return false;  // triggers do not block
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}

// Keeps the nearest surface that faces the motion. The direction is normalized, so the two ends
// must differ; sweep() returns early when they nearly coincide.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, int owner, uint32_t mask)
        : ClosestConvexResultCallback(from, to), owner_(owner), mask_(mask), dir_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(proxy, owner_, mask_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The normal may arrive in the hit object's axes and must be in world space before it is
        // compared with the direction. A wall met head on gives -1 and counts; a floor under a
        // level move gives 0 and is passed over.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move away from or along do not stop us (we may start touching them).
        if (n.dot(dir_) > -1e-4f) return btScalar(1);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int owner_;
    uint32_t mask_;
    btVector3 dir_;
};

// Gathers the deepest contact per object, so an object touching at several points pushes once
// rather than once per point.
struct RecoverCallback : btCollisionWorld::ContactResultCallback {
    RecoverCallback(const btCollisionObject* probe, int owner, uint32_t mask)
        : probe_(probe), owner_(owner), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(proxy, owner_, mask_); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        float d = cp.getDistance();
        // Zero or positive distance is a gap or bare touch, not an overlap.
        if (d >= 0.0f) return 0;
        bool probeIsA = w0->getCollisionObject() == probe_;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        // Bullet's normal points from B towards A, so it is flipped when the probe is B; it then
        // always points the way out for the probe.
        btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        auto& deepest = perObject[other];
        if (-d > deepest.first) deepest = {-d, gl(n)};
        return 0;
    }
    const btCollisionObject* probe_;
    int owner_;
    uint32_t mask_;
    std::map<const btCollisionObject*, std::pair<float, glm::vec3>> perObject;
};

}  // namespace

CharacterMotor::Hit CharacterMotor::sweep(const glm::vec3& from, const glm::vec3& to) {
    Hit h;
    glm::vec3 d = to - from;
    // Compares the squared length, so moves under about 1e-6 count as free.
    if (glm::dot(d, d) < 1e-12f) return h;
    btTransform a(btQuaternion::getIdentity(), bt(from));
    btTransform b(btQuaternion::getIdentity(), bt(to));
    SweepCallback cb(bt(from), bt(to), p_.owner, p_.mask);
    world_.convexSweepTest(&shape_, a, b, cb, 0.0f);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = std::clamp(cb.m_closestHitFraction, 0.0f, 1.0f);
    h.normal = gl(cb.m_hitNormalWorld);
    float len = glm::length(h.normal);
    // A degenerate normal is replaced by the reverse of the motion, so callers get a unit normal
    // with every hit.
    h.normal = len > 1e-6f ? h.normal / len : -glm::normalize(d);
    return h;
}

glm::vec3 CharacterMotor::recover(glm::vec3 center) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape_);
    probe.setUserIndex(KindProbe);
    probe.setUserIndex2(p_.owner);
    // Leaving one object may press into another, so it is repeated, at most four times.
    for (int iter = 0; iter < 4; ++iter) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
        RecoverCallback cb(&probe, p_.owner, p_.mask);
        world_.contactTest(&probe, cb);
        glm::vec3 push(0.0f);
        // Half a skin is added to the depth to leave a gap: depth 0.05 with skin 0.02 pushes 0.06.
        for (auto& [obj, deepest] : cb.perObject) push += deepest.second * (deepest.first + p_.skin * 0.5f);
        // Stops when nothing overlaps, or when opposing pushes cancel out.
        if (glm::dot(push, push) < 1e-10f) break;
        center += push;
    }
    return center;
}

CharacterMotor::Result CharacterMotor::move(const glm::vec3& start, const glm::vec3& disp) {
    // A surface tilted by an angle has a normal whose y is the cosine of it, so at 45 degrees
    // ground is walkable from about 0.707 up.
    const float cosSlope = std::cos(glm::radians(std::clamp(p_.slopeLimit, 0.0f, 90.0f)));
    const float skin = std::max(p_.skin, 0.001f);
    Result r;
    glm::vec3 pos = recover(start);
    const glm::vec3 up(0, 1, 0);
    glm::vec3 horizontal(disp.x, 0.0f, disp.z);
    float vertical = disp.y;
    int flags = CollisionNone;

    // 1. Rise: the step height (only when walking on the ground) plus any upward part of the move.
    float stepUp = (p_.wasGrounded && glm::length(horizontal) > 1e-5f) ? std::max(p_.stepOffset, 0.0f) : 0.0f;
    float rise = stepUp + std::max(vertical, 0.0f);
    float risen = 0.0f;
    if (rise > 0.0f) {
        Hit h = sweep(pos, pos + up * rise);
        // With a step of 0.3 and a ceiling 0.2 above, the fraction is 0.667 and the rise 0.18 at
        // skin 0.02.
        risen = h.hit ? std::max(0.0f, rise * h.fraction - skin) : rise;
        // Only a move that itself goes up reports a ceiling; the step lift alone does not.
        if (h.hit && vertical > 0.0f) flags |= CollisionAbove;
        pos += up * risen;
    }
    // Only the step part is undone later. A clear rise of 0.3 step plus 0.1 jump gives 0.3 here
    // and keeps the 0.1.
    float stepDone = std::min(risen, stepUp);

    // 2. Slide sideways: walls take away the part of the move into them; walkable slopes are climbed.
    glm::vec3 rest = horizontal;
    for (int iter = 0; iter < 4; ++iter) {
        float len = glm::length(rest);
        if (len < 1e-6f) break;
        glm::vec3 dir = rest / len;
        Hit h = sweep(pos, pos + rest);
        if (!h.hit) {
            pos += rest;
            break;
        }
        float dist = len * h.fraction;
        float advance = std::max(0.0f, dist - skin);
        pos += dir * advance;
        glm::vec3 n = h.normal;
        if (n.y < cosSlope) {
            // A wall or a slope too steep to climb: slide along it horizontally.
            glm::vec3 flat(n.x, 0.0f, n.z);
            // Flattening keeps a steep slope from turning sideways motion into a climb. A nearly
            // vertical normal has no usable flat part and stays as it is.
            if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
            flags |= (h.normal.y < -0.5f) ? CollisionAbove : CollisionSides;
        }
        // What is left, counting the skin we held back, goes along the surface.
        glm::vec3 left = dir * (len - advance);
        // Removes the part going into the surface. With 0.52 left along x and a wall normal of
        // (-0.707, 0, 0.707), the rest is (0.26, 0, 0.26).
        rest = left - n * glm::dot(left, n);
        if (n.y < cosSlope) rest.y = 0.0f;
    }

    // 3. Settle: undo the step rise, apply any downward part, and look for ground just below.
    float drop = stepDone + std::max(-vertical, 0.0f);
    // Reaches two skins further so ground under a resting shape is found: with no drop and skin
    // 0.02, ground 0.02 below is hit at half of 0.04.
    float probe = drop + 2.0f * skin;
    Hit h = sweep(pos, pos - up * probe);
    if (h.hit) {
        float dist = probe * h.fraction;
        pos -= up * std::max(0.0f, dist - skin);
        // The small tolerance keeps slopes exactly at the limit walkable. Steeper ground still
        // stops the fall but does not ground the mover.
        if (h.normal.y >= cosSlope - 1e-4f) {
            r.grounded = true;
            flags |= CollisionBelow;
        } else {
            flags |= CollisionSides;
        }
    } else {
        // Falls by the requested drop only; the extra reach was just for looking.
        pos -= up * drop;
    }
    r.center = pos;
    r.flags = static_cast<CollisionFlags>(flags);
    return r;
}

}  // namespace engine::physics_detail
