#pragma once
// Shared setup of the city suites: a headless engine over the real content, with the effect
// templates registered in the match pool the way the game scene lists them, and the crowd's.
#include <gtest/gtest.h>

#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "core/PoolUtils.h"
#include "core/Tags.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Template.h"
#include "engine/store/KeyValueStore.h"
#include "play/PoolConstants.h"

namespace city_test {

inline const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

class CityFixture : public ::testing::Test {
protected:
    testing_support::TestEngine t;

    engine::Scene& scene() { return t.scene(); }
    engine::Pool& pools() { return scene().system<engine::PoolManager>().pool(Tavrik::PoolUtils::POOL_KEY); }

    // Registers content templates under the last part of their path, as the scene's pool list does.
    void registerPooled(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            std::string p(path);
            auto tmpl = t.engine.resources().loadTemplate(p);
            ASSERT_TRUE(tmpl) << p;
            pools().addTemplate(p.substr(p.rfind('/') + 1), tmpl);
        }
    }
    void registerEffects() {
        registerPooled({"Effects/Pool_Breaker", "Effects/Pool_Building_Explosion",
                        "Effects/Pool_Vehicle_Explosion", "Effects/Pool_Enemy_Bited",
                        "Effects/Pool_Enemy_Bited_NoBlood", "Effects/HudText"});
    }
    size_t active(const std::string& name) { return pools().activeCount(name); }
};

inline const char* const kCitizenKinds[] = {"City/Citizen_Worker", "City/Citizen_Office", "City/Citizen_Kid"};

// A crowd's surroundings: a fresh store with blood on, the campaign, the effects and the citizen kinds
// in the pool, and the player's monster as a bare object tagged "Player".
class CrowdFixture : public CityFixture {
protected:
    void SetUp() override {
        SettingSave::BloodOn();
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        registerEffects();
        for (const char* kind : kCitizenKinds) registerPooled({kind});
        player = &scene().createObject("Dino");
        player->setTag(Tags::Player);
    }
    void TearDown() override { GameSave::GameMode = GameEnum::GameMode::Campaign; }

    testing_support::StoreReset store;
    engine::GameObject* player = nullptr;
};

}  // namespace city_test
