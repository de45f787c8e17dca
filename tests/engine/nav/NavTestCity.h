/*
 * Sets up the scene that the navigation tests share. A City starts an engine, fetches its physics
 * and navigation systems and places both colliders through box(), but builds no mesh: a test first
 * calls nav.build(), usually with citySettings(). City's members initialise in the order they are
 * declared, so physics must stay above the boxes, which look up layers by name.
 */
#pragma once
// A small walled-off city for the navigation suites: a ground of 60 x 60 and one 10 x 10 building
// in the middle, built into a mesh made for agents of radius 0.5.
#include <string>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace nav_test {

// The position is the centre and the size goes to the collider, not to the scale. The ground, 1
// high at y = -0.5, therefore has its top at 0.
inline engine::GameObject& box(engine::Scene& s, const std::string& name, const char* layer, glm::vec3 pos,
                               glm::vec3 size) {
    auto& o = s.createObject(name);
    o.setLayer(engine::Layers::index(layer));
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    return o;
}

inline engine::NavMeshSettings citySettings() {
    engine::NavMeshSettings s;
    s.agentRadius = 0.5f;
    s.agentHeight = 2.0f;
    s.cellSize = 0.25f;
    s.cellHeight = 0.2f;
    s.tileSize = 32;
    s.walkableLayers = engine::LayerMask::named({"Ground"});
    s.obstacleLayers = engine::LayerMask::named({"Building"});
    return s;
}

struct City {
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    engine::PhysicsWorld& physics = s.system<engine::PhysicsWorld>();  // loads the layer names
    engine::GameObject& ground = box(s, "Ground", "Ground", {0, -0.5f, 0}, {60, 1, 60});
    engine::GameObject& building = box(s, "Building", "Building", {0, 5, 0}, {10, 10, 10});
    engine::NavigationSystem& nav = s.system<engine::NavigationSystem>();

    engine::NavMeshAgent& agent(const std::string& name, glm::vec3 at) {
        auto& o = s.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<engine::NavMeshAgent>();
    }
};

// Ignores height and leaves out the padding, so points between 5 and 5.5 count as outside.
inline bool insideBuilding(const glm::vec3& p) {
    return std::abs(p.x) < 5.0f && std::abs(p.z) < 5.0f;
}

}  // namespace nav_test
