/*
 * Lets tests build a working monster without loading a template. makeMonster creates the object,
 * adds and wires its components, and runs the controller's Init last, when every pointer is in
 * place. It hands back a TestMonster, through which tests drive the parts directly. contactWith
 * serves tests that call a contact handler themselves instead of waiting for a physics step.
 */
#pragma once
// Monsters assembled in code the way the templates assemble them: controller, profile, bite,
// movement, a box collider and a trigger, an "Immortal" child and an animator with the four names.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoController.h"
#include "monsters/DinoPlayerMovement.h"
#include "monsters/DinoProfile.h"
#include "monsters/DinoRivalMovement.h"
#include "play/LevelDinoConfig.h"
#include "play/UserInfo.h"

// The pointers are borrowed from the scene and must not be used once the object is destroyed. The
// movement is left out because its type differs between player and rival; fetch it from object
// with getComponent.
struct TestMonster {
    engine::GameObject* object = nullptr;
    DinoController* controller = nullptr;
    DinoProfile* profile = nullptr;
    DinoAttack* attack = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* immortal = nullptr;
};

inline engine::AnimatorControllerData monsterAnimator() {
    engine::AnimatorControllerData d;
    d.parameters = {{"IsRun", engine::AnimatorParameterType::Bool, false},
                    {"IsBite", engine::AnimatorParameterType::Bool, false},
                    {"Death", engine::AnimatorParameterType::Trigger, false}};
    for (const char* name : {"Idle", "Run", "Bite", "Death"}) {
        engine::AnimatorState s;
        s.name = name;
        s.length = 1.0f;
        d.states.push_back(s);
    }
    // This is the only transition, taken on the Death trigger. IsRun and IsBite can be set, but no
    // transition here answers to them.
    d.transitions = {{"Any", "Death", {"Death"}, 0.0f, -1.0f}};
    d.defaultState = "Idle";
    return d;
}

// userId 0 is the player (character controller, "Player" tag and layer), others are rivals.
inline TestMonster makeMonster(engine::Scene& scene, int userId, glm::vec3 at, int dinoId = 0, int step = 10,
                               GameEnum::DinoType type = GameEnum::DinoType::Normal) {
    // Must come before the layer lookups by name below, both for the object and for the bite mask.
    scene.system<engine::PhysicsWorld>();  // loads the layer names
    TestMonster m;
    const bool player = userId == 0;
    engine::GameObject& o = scene.createObject(player ? "Player" : "Rival_" + std::to_string(userId));
    {
        engine::Scene::ConstructionScope building(scene);
        o.setTag(player ? "Player" : "Rival");
        o.setLayer(engine::Layers::index(player ? "Player" : "Rival"));
        o.transform().setPosition(at);
        m.immortal = &scene.createObject("Immortal", &o.transform());
        m.immortal->setActive(false);
        engine::GameObject& jaw = scene.createObject("BitePoint", &o.transform());
        jaw.transform().setLocalPosition(glm::vec3(0.0f, 1.0f, 1.0f));

        m.animator = &o.addComponent<engine::Animator>();
        m.animator->inlineController = monsterAnimator();
        m.profile = &o.addComponent<DinoProfile>();
        m.controller = &o.addComponent<DinoController>();
        // Init's two arguments carry neither the dino id nor the type, so both are set on the
        // controller beforehand.
        m.controller->Id = dinoId;
        m.controller->DinoType = type;
        m.controller->DinoProfile = m.profile;
        m.controller->Immortal = m.immortal;
        m.attack = &o.addComponent<DinoAttack>();
        m.attack->PointBite = &jaw.transform();
        m.attack->ScaleRatio = 1.5f;
        // Both monster layers are in the mask, so a monster built here stands on a masked layer
        // itself.
        m.attack->Mask = engine::LayerMask::named({"Citizen", "Player", "Rival"});
        engine::BoxCollider& box = o.addComponent<engine::BoxCollider>();
        // Two high and centred at 1, the box spans y 0 to 2, so the object's origin is at its
        // feet. The front face is at z 0.5, which leaves the bite point at z 1 half a unit ahead
        // of it.
        box.setSize(glm::vec3(1.0f, 2.0f, 1.0f));
        box.setCenter(glm::vec3(0.0f, 1.0f, 0.0f));
        if (player) {
            o.addComponent<engine::CharacterController>();
            o.addComponent<DinoPlayerMovement>();
        } else {
            o.addComponent<engine::NavMeshAgent>();
            DinoRivalMovement& move = o.addComponent<DinoRivalMovement>();
            // With these values a stronger rival at x 4 and a weaker player at x 0 give a
            // destination of 4 + 4 x 2 = 12. Tests with worked destinations rely on both numbers.
            move.DistanceForFlee = 8.0f;
            move.MultiplierFlee = 2.0f;
        }
        m.object = &o;
    }
    m.controller->Init(UserInfo{userId, player ? "Me" : "敌人", ""}, LevelDinoConfig{userId, -1, step});
    return m;
}

// The trigger contact the physics step would deliver for touching `other`.
inline engine::Contact contactWith(engine::GameObject& other) {
    // Only these two fields are filled and the rest keep their defaults, so this suits handlers
    // that read nothing else from the contact.
    engine::Contact c;
    c.other = &other;
    c.otherCollider = other.getComponent<engine::Collider>();
    return c;
}
