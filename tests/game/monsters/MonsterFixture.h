#pragma once
// A headless match-less scene with a fresh save, and monsters built in code from their parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MonsterBuilder.h"  // contactWith
#include "StoreReset.h"
#include "TestEngine.h"
#include "audio/SoundManager.h"
#include "city/EnemyController.h"
#include "core/PoolUtils.h"
#include "data/DinoModels.h"
#include "data/VumSave.h"
#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Pool.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "monsters/DinoProfile.h"
#include "play/LevelDinoConfig.h"
#include "play/UserInfo.h"

class MonsterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VumSave::LoadVumConfig();
        DinoModels::Buy(0);  // what the first run gives
        // The effect pools the game scene sets up, for the effects that exist in the content.
        engine::Pool& pool = scene().system<engine::PoolManager>().pool(Tavrik::PoolUtils::POOL_KEY);
        for (const char* name :
             {"Pool_LevelUp", "HudText", "Pool_Breaker", "Pool_Enemy_Bited", "Pool_Enemy_Bited_Big",
              "Pool_Enemy_Bited_NoBlood", "Pool_Enemy_Bited_NoBlood_Big", "Pool_Godzilla_Death",
              "Pool_Building_Explosion", "Pool_Vehicle_Explosion"})
            if (auto tmpl = test.engine.resources().loadTemplate(std::string("Effects/") + name))
                pool.addTemplate(name, tmpl);
    }

    engine::Scene& scene() { return test.scene(); }

    // The scene's sound manager as scenes include it, with sound and vibration on.
    void addSoundManager() {
        auto tmpl = test.engine.resources().loadTemplate("Audio/SoundManager");
        ASSERT_TRUE(tmpl);
        Tavrik::SoundManager* m = scene().instantiate(*tmpl).getComponent<Tavrik::SoundManager>();
        ASSERT_NE(m, nullptr);
        m->SoundOn();
        m->VibrationOn();
    }

    // A citizen standing at `at`, worth `count` when eaten.
    EnemyController& citizen(glm::vec3 at, int count = 1) {
        engine::GameObject& o = scene().createObject("Citizen");
        engine::Scene::ConstructionScope making(scene());
        o.setTag("Enemy");
        o.setLayer(engine::Layers::index("Citizen"));
        o.transform().setPosition(at);
        o.addComponent<engine::SphereCollider>().setTrigger(true);
        EnemyController& c = o.addComponent<EnemyController>();
        c.Count = count;
        return c;
    }
    static UserInfo user(int id, std::string name = "Rex") { return UserInfo{id, std::move(name), ""}; }
    static LevelDinoConfig config(int userId, int step) { return LevelDinoConfig{userId, -1, step}; }

    // A bare profile on its own object, filled as the controller's Init would.
    DinoProfile& profile(int userId, int dinoId = 0, int step = 10) {
        engine::GameObject& o = scene().createObject(userId == 0 ? "Player" : "Rival");
        DinoProfile& p = o.addComponent<DinoProfile>();
        p.SetUserInfo(user(userId), config(userId, step), dinoId);
        return p;
    }

    testing_support::StoreReset store{VumSave::Unload};
    testing_support::TestEngine test;
};
