/*
 * Loads the shipped templates of the city and effects folders and checks that each has the parts
 * the game code relies on. The folders are listed at run time, so a new template is tested without
 * being named here. Each one is instantiated in the test scene and judged by the components it
 * carries. The effect names used by the pools are also checked the other way round, from the
 * constant to its file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "CityFixture.h"
#include "city/Breaker.h"
#include "city/Building.h"
#include "city/BuildingHealthBar.h"
#include "city/EnemyController.h"
#include "city/Explosion.h"
#include "city/HudText.h"
#include "city/Vehicle.h"
#include "city/VehicleHealthBar.h"
#include "core/Tags.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Every template of a content folder, by resource path ("City/Bus").
std::vector<std::string> templatesIn(const std::string& folder) {
    std::vector<std::string> out;
    // Only .json files count, and the extension is dropped because templates are loaded by path
    // without it.
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CHOMP_CONTENT_DIR) / folder))
        if (entry.path().extension() == ".json") out.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is not specified, so sorting gives the same load order on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

class CityContentTest : public city_test::CityFixture {
protected:
    engine::GameObject& load(const std::string& path) {
        auto tmpl = t.engine.resources().loadTemplate(path);
        EXPECT_TRUE(tmpl) << path;
        return scene().instantiate(*tmpl);
    }
};

// The kind of a template is found from its components, not its file name. One that is neither a
// building, a vehicle nor a citizen passes through without checks.
TEST_F(CityContentTest, EveryBuildingAndVehicleCarriesItsColliderTagLayerAndBar) {
    int buildings = 0, vehicles = 0;
    std::set<GameEnum::BuildingType> landmarks;
    for (const std::string& path : templatesIn("City")) {
        // Adds the template's path to any failure below, which would otherwise not say which file
        // is at fault.
        SCOPED_TRACE(path);
        engine::GameObject& o = load(path);
        if (Building* b = o.getComponent<Building>()) {
            ++buildings;
            EXPECT_TRUE(o.compareTag(Tags::Building));
            EXPECT_EQ(o.layer(), engine::Layers::index("Building"));
            EXPECT_GT(b->MaxHealth, 0);
            // The bar is dereferenced on the next line, so a missing one has to end the test here.
            ASSERT_TRUE(b->HealthBar);
            EXPECT_TRUE(b->HealthBar->Bar);
            EXPECT_NE(o.getComponent<engine::BoxCollider>(), nullptr);
            EXPECT_EQ(o.getComponent<engine::Rigidbody>(), nullptr)
                << "a building gets its body when destroyed";
            if (b->Type != GameEnum::BuildingType::None) {
                // insert reports false for a type already in the set, so two templates claiming
                // the same landmark fail here.
                EXPECT_TRUE(landmarks.insert(b->Type).second);
            }
        }
        if (Vehicle* v = o.getComponent<Vehicle>()) {
            ++vehicles;
            EXPECT_TRUE(o.compareTag(Tags::Vehicle));
            EXPECT_EQ(o.layer(), engine::Layers::index("Vehicle"));
            EXPECT_GT(v->MaxHealth, 0);
            ASSERT_TRUE(v->HealthBar);
            EXPECT_TRUE(v->HealthBar->Bar);
            EXPECT_NE(o.getComponent<engine::BoxCollider>(), nullptr);
            engine::Rigidbody* body = o.getComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic());
        }
        if (EnemyController* e = o.getComponent<EnemyController>()) {
            EXPECT_TRUE(o.compareTag(Tags::Enemy));
            EXPECT_EQ(o.layer(), engine::Layers::index("Citizen"));
            EXPECT_GT(e->Count, 0);
        }
    }
    // Minimum counts keep the test from passing on an empty folder, or on templates that lost
    // their main component.
    EXPECT_GE(buildings, 20);
    EXPECT_GE(vehicles, 5);
    // Repeats are caught during the loop, so a smaller set means that a landmark has no template.
    EXPECT_EQ(landmarks.size(), 10u) << "one template for each landmark kind";
}

TEST_F(CityContentTest, EveryPooledEffectEndsItsOwnLife) {
    for (const std::string& path : templatesIn("Effects")) {
        SCOPED_TRACE(path);
        engine::GameObject& o = load(path);
        // Any one of the three components is enough, since each limits how long its object stays
        // active.
        bool ends = o.getComponent<Explosion>() || o.getComponent<Breaker>() || o.getComponent<HudText>();
        EXPECT_TRUE(ends) << "an effect without a lifetime would stay out of its pool";
    }
    // A pool constant without a matching file would show up in play only when that effect is first
    // spawned.
    for (const std::string* key :
         {&PoolConstants::Breaker, &PoolConstants::BuildingExplosion, &PoolConstants::VehicleExplosion,
          &PoolConstants::AtomExplosion, &PoolConstants::HoleExplosion, &PoolConstants::EnemyBite,
          &PoolConstants::EnemyBiteNoBlood, &PoolConstants::EnemyBiteBig, &PoolConstants::EnemyBiteNoBloodBig,
          &PoolConstants::LevelUp, &PoolConstants::GodzillaDeath, &PoolConstants::HudText})
        EXPECT_TRUE(t.engine.resources().exists("Effects/" + *key, ".json")) << *key;
}

}  // namespace
