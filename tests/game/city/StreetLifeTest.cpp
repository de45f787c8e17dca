// Street furniture breaks under a monster; traffic drives its lane, turns round at what blocks it
// and flees the monster; every car of the generated cities turns round onto the road.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../monsters/MonsterBuilder.h"
#include "../monsters/MonsterFixture.h"
#include "city/StreetProp.h"
#include "city/Vehicle.h"
#include "city/VehicleTraffic.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "monsters/DinoProfile.h"

namespace {

// Puts content templates into the monster scene by path. Street props, cars, citizens and rivals
// all come from the same files the game loads, so a template that loses a component or its wiring
// fails here too.
class StreetLifeTest : public MonsterFixture {
protected:
    // Yaw is in degrees about the vertical axis. At 0 a car faces +z, which the traffic test
    // relies on.
    engine::GameObject& place(const std::string& path, glm::vec3 at, float yaw = 0.0f) {
        engine::GameObject& o = scene().instantiate(*test.engine.resources().loadTemplate(path));
        o.transform().setPosition(at);
        o.transform().setEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        return o;
    }
};

TEST_F(StreetLifeTest, AMonsterWalkingIntoStreetFurnitureBreaksItAndACitizenDoesNot) {
    for (const char* path : {"City/Lamp_Post", "City/Bench", "City/Tree_Round", "City/Fountain"}) {
        SCOPED_TRACE(path);
        engine::GameObject& prop = place(path, glm::vec3(0.0f, 0.0f, 0.0f));
        // The reference goes null when the object is destroyed, so it can be asked about the prop
        // after its removal, when `prop` itself must not be touched.
        const engine::Ref<engine::GameObject> propRef = &prop;
        StreetProp& street = *prop.getComponent<StreetProp>();
        ASSERT_TRUE(prop.getComponent<engine::BoxCollider>());

        // A citizen standing in it leaves it be.
        engine::GameObject& citizen = place("City/Citizen_Kid", glm::vec3(0.3f, 0.0f, 0.0f));
        test.frames(3);
        EXPECT_FALSE(street.IsBroken);
        citizen.destroy();  // before the monster comes, or it is eaten

        engine::GameObject& monster = place("Monsters/Rival_0", glm::vec3(0.0f, 0.0f, -12.0f));
        DinoController& dino = *monster.getComponent<DinoController>();
        dino.Init(user(1), config(1, 10));
        DinoProfile& profile = *dino.DinoProfile;
        // Counts both kinds of meal event. The callbacks hold this local by reference, so the
        // monster has to be gone before the pass ends.
        int mealEvents = 0;
        profile.OnKillEnemyCallback.Add([&](bool, int) { ++mealEvents; });
        profile.OnTotalEnemyCallback.Add([&](int, int, const LevelDinoConfig&) { ++mealEvents; });
        test.frames(2);
        EXPECT_FALSE(street.IsBroken) << "out of reach";
        monster.transform().setPosition(glm::vec3(0.0f, 0.0f, -1.5f));
        test.frames(3);
        EXPECT_TRUE(street.IsBroken);
        // The broken prop stays in the scene until RemoveAfter has passed, so its collider has to
        // go at once or the wreck would still block the way.
        EXPECT_FALSE(prop.getComponent<engine::BoxCollider>()->enabled());
        // With a score of 0 the comparisons below would hold even if nothing were ever paid.
        ASSERT_GT(street.Score, 0);
        EXPECT_EQ(profile.StreetScore, street.Score) << "the \"+N\" goes to the monster that broke it";
        // A second break by the same monster, while the prop is still in the scene, must not add
        // the score again.
        street.Break(&profile);
        EXPECT_EQ(profile.StreetScore, street.Score) << "a prop breaks and pays once";
        EXPECT_EQ(profile.TotalEnemy, 0) << "no meal, no mission count";
        EXPECT_EQ(mealEvents, 0);
        EXPECT_EQ(profile.CurrentLevel, 1);
        test.seconds(street.RemoveAfter + 0.1f);
        EXPECT_FALSE(propRef.get());
        monster.destroy();
        // A frame passes before the next prop is placed on the same spot, so the old monster is
        // not there to break it.
        test.frames(1);
    }
}

TEST_F(StreetLifeTest, TrafficDrivesItsLaneTurnsRoundAtAWallAndFleesTheMonster) {
    engine::GameObject& car = place("City/Car_Red", glm::vec3(3.5f, 0.0f, 0.0f));
    VehicleTraffic& traffic = *car.getComponent<VehicleTraffic>();
    // A share of 1 leaves nothing to chance: this car must be among those that drive. It is set
    // before the first frame, after which the test needs the car under way.
    traffic.DriveShare = 1.0f;
    engine::GameObject& wall = scene().createObject("Wall");
    // The wall is 40 wide and 1 deep, so it closes both lanes, and its near face is at z 29.5.
    wall.transform().setPosition(glm::vec3(0.0f, 2.0f, 30.0f));
    wall.addComponent<engine::BoxCollider>().setSize(glm::vec3(40.0f, 4.0f, 1.0f));
    test.frames(1);
    ASSERT_TRUE(traffic.IsDriving());

    test.seconds(2.0f);
    EXPECT_GT(car.transform().position().z, 5.0f) << "it drives ahead";
    EXPECT_NEAR(car.transform().position().x, 3.5f, 1e-3f) << "in its lane";
    test.seconds(8.0f);
    // Turned round before the wall, into the other lane, and driving back.
    EXPECT_LT(car.transform().position().z, 30.0f);
    // Facing +z the car has its left towards -x, so the turn takes LaneShift off its x.
    EXPECT_NEAR(car.transform().position().x, 3.5f - traffic.LaneShift, 0.01f);
    EXPECT_LT(car.transform().forward().z, -0.99f);

    // The player's monster ahead of it: round it goes again, and races away.
    const float z = car.transform().position().z;
    // The car is heading towards -z by now, so 6 units less z puts the monster right in front of
    // it.
    makeMonster(scene(), 0, glm::vec3(car.transform().position().x, 0.0f, z - 6.0f));
    test.seconds(1.0f);
    EXPECT_GT(car.transform().forward().z, 0.99f);
    const float before = car.transform().position().z;
    test.frames(6);
    // Six frames are 0.1 s, so the car should cover a tenth of FleeSpeed. Speed is measured only
    // after a full second, when the turn is behind it.
    EXPECT_NEAR(car.transform().position().z - before, traffic.FleeSpeed * 0.1f, 0.2f) << "it races away";

    // A wreck stops.
    car.getComponent<Vehicle>()->UpdateHealth(1e6f, car.transform().position());
    const glm::vec3 wreck = car.transform().position();
    test.frames(10);
    // Only sideways movement counts, so a wreck may still move up or down.
    EXPECT_LT(glm::length(
                  glm::vec2(car.transform().position().x - wreck.x, car.transform().position().z - wreck.z)),
              1.0f);
}

// A car turning round swings LaneShift to its left: in every generated city that lands on the road,
// in the other lane, never on the pavement or in a block.
TEST(StreetLifeLevelsTest, EveryCarOfTheCitiesTurnsRoundOntoTheRoad) {
    using Json = nlohmann::json;
    // Taken from a default-constructed component, so the check follows the class's own default if
    // that is changed.
    const float laneShift = VehicleTraffic{}.LaneShift;
    std::vector<std::string> names;
    for (int n = 1; n <= 70; ++n) names.push_back("Level_" + std::to_string(n));
    for (int map = 1; map <= 2; ++map) names.push_back("Level_io_" + std::to_string(map));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(CHOMP_CONTENT_DIR) + "/Levels/" + name + ".json");
        ASSERT_TRUE(in) << "no level file";
        const Json level = Json::parse(in);
        // These point into `level`, which therefore has to stay alive and unchanged while they are
        // used.
        const Json* roads = nullptr;
        const Json* vehicles = nullptr;
        for (const Json& c : level["children"])
            if (c["name"] == "City")
                for (const Json& g : c["children"]) {
                    if (g["name"] == "Roads") roads = &g["children"];
                    if (g["name"] == "Vehicles") vehicles = &g["children"];
                }
        // A level without a City, or without either group in it, leaves a null pointer here and
        // stops the test before it is followed.
        ASSERT_TRUE(roads && vehicles);
        // Road tiles are 10 by 10 at scale 1, stretched along z and turned a quarter for the
        // east-west roads.
        auto onRoad = [&](float x, float z) {
            for (const Json& r : *roads) {
                // Scale and rotation may be left out of a level file. On a const Json, operator[]
                // must not be asked for a missing key, so both are tested for or given a default
                // first.
                const Json scale = r.value("scale", Json::array({1.0, 1.0, 1.0}));
                const bool turned =
                    r.contains("rotation") && std::abs(r["rotation"][1].get<float>() - 90.0f) < 1.0f;
                // A tile scaled 6 along z covers 5 by 30 units from its centre. Turned a quarter
                // it covers 30 by 5, so the two scales change places.
                const float halfX = 5.0f * scale[turned ? 2 : 0].get<float>();
                const float halfZ = 5.0f * scale[turned ? 0 : 2].get<float>();
                // The edge itself counts as road.
                if (std::abs(x - r["position"][0].get<float>()) <= halfX &&
                    std::abs(z - r["position"][2].get<float>()) <= halfZ)
                    return true;
            }
            return false;
        };
        for (const Json& v : *vehicles) {
            SCOPED_TRACE(v["name"].get<std::string>());
            const float x = v["position"][0], z = v["position"][2];
            const float yaw = glm::radians(v.contains("rotation") ? v["rotation"][1].get<float>() : 0.0f);
            // The second component of these flat vectors is world z. At yaw 0 forward is (0, 1)
            // and left is (-1, 0); at yaw 90 they are (1, 0) and (0, 1).
            const glm::vec2 forward(std::sin(yaw), std::cos(yaw));
            const glm::vec2 left(-forward.y, forward.x);
            // Checked apart from the turn, so that a failure tells a badly placed car from one
            // that has no room to turn.
            EXPECT_TRUE(onRoad(x, z)) << "parked off the road";
            EXPECT_TRUE(onRoad(x + left.x * laneShift, z + left.y * laneShift)) << "turns round off the road";
        }
    }
}

}  // namespace
