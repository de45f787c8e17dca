#pragma once
// The scene's physics: scene.system<engine::PhysicsWorld>(), made on first use (the first collider,
// rigid body or character controller creates it). It runs in FramePhase::Physics: game time is
// accumulated (time scale 0 means no step) and stepped at Time::fixedDeltaTime(), at most
// maxSubSteps() steps per frame. After each step it writes dynamic bodies back to their transforms
// and delivers contact begins and ends to the components of both objects.
//
// Queries see colliders as of the last sync: transforms are picked up before each step and again after
// the frame's movement (after late update), so queries from every-frame hooks see where things stood
// at the end of the last frame, plus anything enabled or resized since (those join at once). Call
// syncTransforms() first, or turn on autoSyncTransforms, to see moves made earlier in the same frame.
// On creation the world loads the layer file (content "Layers") into Layers and CollisionMatrix.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void onFrame(FramePhase phase) override;
    void onSceneUnload() override;

    Scene& scene() const { return scene_; }

    // ---- stepping ----
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);
    int maxSubSteps() const { return maxSubSteps_; }
    void setMaxSubSteps(int n) { maxSubSteps_ = n < 1 ? 1 : n; }
    // Runs one physics step of dt seconds now, contacts included (the frame loop calls it).
    void step(float dt);
    // How far the frame is between the last step and the next, 0..1 (for drawing).
    float interpolationAlpha() const;
    uint64_t stepCount() const { return stepCount_; }
    // Picks up moved transforms and changed layers now.
    void syncTransforms();
    // Queries and character moves sync first (exact, but costs a pass over every collider each time).
    void setAutoSyncTransforms(bool on) { autoSync_ = on; }
    bool autoSyncTransforms() const { return autoSync_; }

    // ---- queries ----
    // Colliders on mask's layers that overlap the sphere, nearest first (distance from the centre to
    // the collider's closest point, then creation order). Pointers are valid for this frame.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::everything(),
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit along the ray within maxDistance; rays starting inside a collider do not hit it.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask = LayerMask::everything(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // The point of the collider nearest to point (the point itself when inside).
    glm::vec3 closestPoint(const Collider& collider, const glm::vec3& point) const;

    // ---- drawing and tools ----
    using LineSink = std::function<void(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color)>;
    // Outlines of every collider in the world: static grey, kinematic blue, dynamic green (grey-green
    // when asleep), triggers yellow, character controllers cyan.
    void debugLines(const LineSink& sink);
    // The pose of a dynamic body between its last two steps, for drawing.
    glm::vec3 interpolatedPosition(const Rigidbody& body) const;
    glm::quat interpolatedRotation(const Rigidbody& body) const;
    // Every collider in the world, in registration order.
    std::vector<Collider*> colliders() const;
    // Bumped whenever a static collider joins, leaves or changes (navigation watches it).
    uint64_t staticRevision() const;
    // The same, for static colliders on the given layers only: a crowd's colliders joining and
    // leaving do not tell navigation its city changed.
    uint64_t staticRevision(LayerMask layers) const;
    size_t touchingPairCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);
    CollisionFlags moveCharacter(CharacterController& cc, const glm::vec3& displacement);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    int maxSubSteps_ = 5;
    bool autoSync_ = false;
    float accumulator_ = 0.0f;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
