#pragma once
// An agent of the scene's crowd: walks its object over the navigation mesh to a destination,
// steering around other agents, and drives the object's transform (position, and facing the way it
// walks). Moving the transform by hand moves the agent along the mesh (a far jump warps it).
// Enabling puts it on the mesh where its object stands, ready to move; disabling takes it off.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void setSpeed(float s);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float a);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second of turning
    void setAngularSpeed(float a) { angularSpeed_ = a; }
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
    // 0 (cheapest) to 3 (smoothest) avoidance of other agents.
    int avoidanceQuality() const { return avoidance_; }
    void setAvoidanceQuality(int q);

    // Heads for the nearest mesh point to destination. False (and one error line) when no mesh point
    // is near it; the agent then keeps its previous destination.
    bool setDestination(const glm::vec3& destination);
    glm::vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Whether a path is still being worked out.
    bool pathPending() const;
    // Stop where it is (keeping the destination) or walk on.
    void setStopped(bool stopped);
    bool isStopped() const { return stopped_; }
    // Forgets the destination and stops.
    void resetPath();
    // Jumps to the nearest mesh point to position; false when there is none.
    bool warp(const glm::vec3& position);

    glm::vec3 velocity() const;
    // Distance left along the path to the destination (straight-line while the path is pending).
    float remainingDistance() const;
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    friend struct NavigationSystem::Impl;
    void paramsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stoppingDistance_ = 0.0f;
    int avoidance_ = 1;
    bool stopped_ = false;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0f};
    NavigationSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
