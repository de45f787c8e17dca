// Street furniture breaks under a monster; traffic drives its lane, turns round at what blocks it
// and flees the monster.
#include <gtest/gtest.h>

#include "../monsters/MonsterBuilder.h"
#include "../monsters/MonsterFixture.h"
#include "city/StreetProp.h"
#include "city/Vehicle.h"
#include "city/VehicleTraffic.h"
#include "monsters/DinoProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"

namespace {

class StreetLifeTest : public MonsterFixture {
protected:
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
        int mealEvents = 0;
        profile.OnKillEnemyCallback.Add([&](bool, int) { ++mealEvents; });
        profile.OnTotalEnemyCallback.Add([&](int, int, const LevelDinoConfig&) { ++mealEvents; });
        test.frames(2);
        EXPECT_FALSE(street.IsBroken) << "out of reach";
        monster.transform().setPosition(glm::vec3(0.0f, 0.0f, -1.5f));
        test.frames(3);
        EXPECT_TRUE(street.IsBroken);
        EXPECT_FALSE(prop.getComponent<engine::BoxCollider>()->enabled());
        ASSERT_GT(street.Score, 0);
        EXPECT_EQ(profile.StreetScore, street.Score) << "the \"+N\" goes to the monster that broke it";
        street.Break(&profile);
        EXPECT_EQ(profile.StreetScore, street.Score) << "a prop breaks and pays once";
        EXPECT_EQ(profile.TotalEnemy, 0) << "no meal, no mission count";
        EXPECT_EQ(mealEvents, 0);
        EXPECT_EQ(profile.CurrentLevel, 1);
        test.seconds(street.RemoveAfter + 0.1f);
        EXPECT_FALSE(propRef.get());
        monster.destroy();
        test.frames(1);
    }
}

TEST_F(StreetLifeTest, TrafficDrivesItsLaneTurnsRoundAtAWallAndFleesTheMonster) {
    engine::GameObject& car = place("City/Car_Red", glm::vec3(3.5f, 0.0f, 0.0f));
    VehicleTraffic& traffic = *car.getComponent<VehicleTraffic>();
    traffic.DriveShare = 1.0f;
    engine::GameObject& wall = scene().createObject("Wall");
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
    EXPECT_NEAR(car.transform().position().x, 3.5f - traffic.LaneShift, 0.01f);
    EXPECT_LT(car.transform().forward().z, -0.99f);

    // The player's monster ahead of it: round it goes again, and races away.
    const float z = car.transform().position().z;
    makeMonster(scene(), 0, glm::vec3(car.transform().position().x, 0.0f, z - 6.0f));
    test.seconds(1.0f);
    EXPECT_GT(car.transform().forward().z, 0.99f);
    const float before = car.transform().position().z;
    test.frames(6);
    EXPECT_NEAR(car.transform().position().z - before, traffic.FleeSpeed * 0.1f, 0.2f) << "it races away";

    // A wreck stops.
    car.getComponent<Vehicle>()->UpdateHealth(1e6f, car.transform().position());
    const glm::vec3 wreck = car.transform().position();
    test.frames(10);
    EXPECT_LT(glm::length(glm::vec2(car.transform().position().x - wreck.x, car.transform().position().z - wreck.z)), 1.0f);
}

}  // namespace
