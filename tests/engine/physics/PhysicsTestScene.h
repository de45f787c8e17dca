#pragma once
// Small helpers for the physics suites: objects with colliders, and a component that writes down
// every contact hook it receives.
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Records "trigger+:Other", "trigger-:Other", "hit+:Other", "hit-:Other". The event list is shared,
// so a test can still read it after the object is destroyed.
class ContactLog : public engine::Component {
public:
    std::shared_ptr<std::vector<std::string>> store = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& events = *store;
    std::vector<engine::Contact> contacts;
    void onTriggerBegin(const engine::Contact& c) override { add("trigger+", c); }
    void onTriggerEnd(const engine::Contact& c) override { add("trigger-", c); }
    void onCollisionBegin(const engine::Contact& c) override { add("hit+", c); }
    void onCollisionEnd(const engine::Contact& c) override { add("hit-", c); }
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }

private:
    void add(const char* what, const engine::Contact& c) {
        events.push_back(std::string(what) + ":" + (c.other ? c.other->name() : std::string("?")));
        contacts.push_back(c);
    }
};

inline engine::GameObject& boxObject(engine::Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size,
                                     bool trigger = false) {
    auto& o = s.createObject(name);
    o.transform().setPosition(pos);
    auto& b = o.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setTrigger(trigger);
    return o;
}

inline engine::GameObject& sphereObject(engine::Scene& s, const std::string& name, glm::vec3 pos,
                                        float radius, bool trigger = false) {
    auto& o = s.createObject(name);
    o.transform().setPosition(pos);
    auto& c = o.addComponent<engine::SphereCollider>();
    c.setRadius(radius);
    c.setTrigger(trigger);
    return o;
}

// A flat ground whose top is at y = 0.
inline engine::GameObject& ground(engine::Scene& s, float size = 100.0f) {
    return boxObject(s, "Ground", {0, -0.5f, 0}, {size, 1, size});
}

}  // namespace physics_test
