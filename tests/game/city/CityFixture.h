#pragma once
// Shared setup of the city suites: a headless engine over the real content, with the effect
// templates registered in the match pool the way the game scene lists them.
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "core/PoolConstants.h"
#include "core/PoolUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Template.h"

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

}  // namespace city_test
