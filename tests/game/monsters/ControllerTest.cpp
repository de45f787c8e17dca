/*
 * Checks what the monster's controller does with levels, hits, items and death. Contacts are
 * handed straight to onTriggerBegin rather than left to physics, so each call is exactly one blow
 * at a known moment. Outcomes are read from the profile, whose callbacks pass a flag that tells
 * the player's own deeds from a rival's, and from the target's health bar. Timed effects are
 * checked just before and just after they end, so the order and the sum of the waits matter in
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonsterBuilder.h"
#include "MonsterFixture.h"
#include "city/Building.h"
#include "city/BuildingHealthBar.h"
#include "city/Vehicle.h"
#include "city/VehicleHealthBar.h"
#include "engine/core/Contact.h"

namespace {

// Adds a breakable building to the monsters that the fixture can already make.
class ControllerTest : public MonsterFixture {
protected:
    // A building with its health bar, as the city templates make them.
    Building& building(int health, glm::vec3 at, GameEnum::BuildingType type = GameEnum::BuildingType::None) {
        engine::GameObject& o = scene().createObject("Building");
        // The scope stays open until the function returns, so health, type and bar are filled in
        // while the object is still being made and before a frame can use them.
        engine::Scene::ConstructionScope making(scene());
        o.setTag("Building");
        o.transform().setPosition(at);
        engine::BoxCollider& box = o.addComponent<engine::BoxCollider>();
        box.setSize(glm::vec3(4.0f));
        engine::GameObject& bar = scene().createObject("HealthBar", &o.transform());
        Building& b = o.addComponent<Building>();
        b.MaxHealth = health;
        b.Type = type;
        b.HealthBar = &bar.addComponent<BuildingHealthBar>();
        return b;
    }
};

TEST_F(ControllerTest, PowerAndSizeGrowWithTheLevel) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    test.frames(1);
    struct Row {
        int level;
        float power;
        float scale;
    };
    // Monster 0 at power step 0 hits for 100 at level 1.
    for (Row row :
         {Row{1, 100.0f, 1.0f}, Row{2, 110.0f, 1.2f}, Row{6, 150.0f, 2.0f}, Row{11, 200.0f, 3.0f}}) {
        // NextLevel adds to the current level, so the row's level is turned into a difference: 0
        // for the first row, then 1, 4 and 5. The rows must therefore go upwards. Power gains 10
        // and scale 0.2 with each level above the first, so level 6 has 150 and 2.0.
        m.profile->NextLevel(row.level - m.profile->CurrentLevel);
        EXPECT_FLOAT_EQ(m.controller->GetPower(), row.power) << "level " << row.level;
        EXPECT_NEAR(m.object->transform().localScale().x, row.scale, 1e-5f) << "level " << row.level;
        EXPECT_NEAR(m.object->transform().localScale().y, row.scale, 1e-5f);
    }
    m.controller->SetPowerAdd(10.0f);  // the cheat panel: ten times the power on top, for good
    // Ten times the 200 of level 11, where the loop above has left the monster.
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 2000.0f);
    // Unlike the bonus of a power item, this one has no countdown, so a long wait must leave it as
    // it is.
    test.seconds(30.0f);
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 2000.0f);
}

TEST_F(ControllerTest, DeathOfADeadOrImmortalMonsterDoesNothing) {
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f));
    test.frames(1);
    int deaths = 0, callbacks = 0;
    // The flag is false because the dying monster is a rival, not the player.
    rival.profile->OnDeathCallback.Add([&](bool mine) {
        EXPECT_FALSE(mine);
        ++deaths;
    });

    // Switching on the shield object is enough to make the monster immortal. Death then returns
    // without running the callback, so a caller can't take the call itself as proof of a death.
    rival.immortal->setActive(true);
    rival.controller->Death([&] { ++callbacks; });
    EXPECT_FALSE(rival.profile->IsDeath);
    EXPECT_EQ(callbacks, 0);

    rival.immortal->setActive(false);
    rival.controller->Death([&] { ++callbacks; });
    EXPECT_TRUE(rival.profile->IsDeath);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(deaths, 1);

    // A second death must not run either callback again, or one kill would be counted twice.
    rival.controller->Death([&] { ++callbacks; });  // already dead
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(deaths, 1);

    // The two waits bracket the 2 s: still there at 1.9 s, gone at 2.1 s.
    test.seconds(1.9f);
    EXPECT_TRUE(rival.object->activeSelf());
    test.seconds(0.2f);
    EXPECT_FALSE(rival.object->activeSelf());  // a dead rival goes away after 2 s
}

TEST_F(ControllerTest, StaticFreezesForGood) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    Building& b = building(1000, glm::vec3(0.0f, 0.0f, 2.0f));
    test.frames(1);
    m.controller->Static();
    EXPECT_TRUE(m.profile->IsDeath);
    EXPECT_FALSE(m.object->getComponent<engine::CharacterController>()->enabled());
    EXPECT_FALSE(m.object->getComponent<engine::BoxCollider>()->enabled());
    // The cast is unchecked and holds only because monster 0 is the player's and has the player's
    // kind of movement.
    EXPECT_TRUE(static_cast<DinoPlayerMovement*>(m.controller->DinoMovement())->IsStopped());

    // The colliders are off by now, so physics would report nothing. Calling the handler directly
    // shows that it refuses the contact itself.
    m.controller->onTriggerBegin(contactWith(b.gameObject()));
    EXPECT_FLOAT_EQ(b.HealthBar->CurrentHealth(), 1000.0f);  // contacts are ignored

    int callbacks = 0;
    // Static has already marked the monster dead, so Death takes the same way out as for a second
    // death and skips the callback.
    m.controller->Death([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ControllerTest, AHitPushesBackOnlyWhenTheTargetSurvives) {
    // At level 1 the monster hits for 100, so a building of 150 survives the first blow with 50
    // and falls to the second.
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f), 0);
    Building& b = building(150, glm::vec3(0.0f, 0.0f, 3.0f), GameEnum::BuildingType::Eiffel);
    test.frames(1);
    std::vector<std::pair<bool, GameEnum::BuildingType>> destroyed;
    m.profile->OnDestroyBuildingCallback.Add(
        [&](bool mine, GameEnum::BuildingType type) { destroyed.emplace_back(mine, type); });

    m.controller->onTriggerBegin(contactWith(b.gameObject()));  // 100 of 150
    EXPECT_FLOAT_EQ(b.HealthBar->CurrentHealth(), 50.0f);
    EXPECT_TRUE(destroyed.empty());
    // Long enough for the push to play out. The monster faces +z, so it ends at a negative z.
    test.seconds(0.4f);
    EXPECT_NEAR(m.object->transform().position().z, -1.1f, 1e-3f);  // slid back against its facing

    // Back to the origin, so that a position of 0 after the second blow means no push at all.
    m.object->transform().setPosition(glm::vec3(0.0f));
    m.controller->onTriggerBegin(contactWith(b.gameObject()));  // the lethal blow
    EXPECT_TRUE(b.IsDeath);
    EXPECT_EQ(destroyed,
              (std::vector<std::pair<bool, GameEnum::BuildingType>>{{true, GameEnum::BuildingType::Eiffel}}));
    test.seconds(0.4f);
    EXPECT_NEAR(m.object->transform().position().z, 0.0f, 1e-3f);  // no push
}

TEST_F(ControllerTest, ARivalsDestructionIsReportedAsNotMine) {
    TestMonster rival = makeMonster(scene(), 2, glm::vec3(0.0f), 0);
    Building& b = building(50, glm::vec3(0.0f, 0.0f, 3.0f));
    test.frames(1);
    std::vector<bool> mines;
    rival.profile->OnDestroyBuildingCallback.Add(
        [&](bool mine, GameEnum::BuildingType) { mines.push_back(mine); });
    // With 50 health the building falls to one blow, so the report comes from this single contact.
    rival.controller->onTriggerBegin(contactWith(b.gameObject()));
    EXPECT_EQ(mines, std::vector<bool>{false});
}

TEST_F(ControllerTest, ASecondPowerItemReplacesTheFirstAndRestartsTheCountdown) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    test.frames(1);
    m.controller->ItemPowerUp(50.0f, 10.0f);
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 50.0f);
    test.seconds(3.0f);
    // The bonus is a share of the power at pickup: 50% of 100 is 50, and 50% of level 2's 110 is
    // 55. Were the first bonus counted in or kept, the result would be higher than 55.
    m.profile->NextLevel(1);  // the bonus is recomputed from the current power, not stacked
    m.controller->ItemPowerUp(50.0f, 10.0f);
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 55.0f);
    // The first countdown would have ended 7 s into this wait and taken the bonus with it, so the
    // unchanged 55 shows that it was replaced. The next 0.2 s pass the end of the second.
    test.seconds(9.9f);  // 12.9 s after the first pickup
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 55.0f);
    test.seconds(0.2f);
    EXPECT_FLOAT_EQ(m.controller->PowerAddMore(), 0.0f);
}

TEST_F(ControllerTest, ItemsLevelAndSpeedAndImmortality) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    test.frames(1);
    m.controller->ItemNextLevel(2.9f);  // truncated: two levels
    EXPECT_EQ(m.profile->CurrentLevel, 3);

    const float base = m.controller->DinoMovement()->beginSpeed;
    // The percentage is cut to a whole number like the level above: 30.9 counts as 30, so the
    // speed is 1.3 times the base and not 1.309.
    m.controller->ItemSpeed(30.9f, 5.0f);
    EXPECT_FLOAT_EQ(m.controller->DinoMovement()->SpeedMovement, base * 1.3f);

    m.controller->ItemImmortal(4.0f);
    test.seconds(2.0f);
    m.controller->ItemImmortal(4.0f);  // restarts the countdown
    // Now 5 s after the first pickup but 3 s after the second. The first countdown of 4 s would
    // already have ended the immortality.
    test.seconds(3.0f);
    EXPECT_TRUE(m.controller->IsImmortal());
    test.seconds(1.1f);
    EXPECT_FALSE(m.controller->IsImmortal());
    // The speed item ran for 5 s and 6.1 s have gone by since, so the speed is back at exactly its
    // base value.
    EXPECT_FLOAT_EQ(m.controller->DinoMovement()->SpeedMovement, base);
}

TEST_F(ControllerTest, APlayerGodzillaVanishesOnDeathAndComesBackImmortal) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(4.0f, 0.0f, 2.0f), 0, 10, GameEnum::DinoType::Godzilla);
    test.frames(1);
    // This type is hidden at once, unlike the player's normal monster in the next test. Revive is
    // therefore called on an inactive object and has to switch it on again.
    m.controller->Death();
    EXPECT_FALSE(m.object->activeSelf());
    test.seconds(3.0f);
    m.controller->Revive();
    EXPECT_TRUE(m.object->activeSelf());
    EXPECT_FALSE(m.profile->IsDeath);
    // The monster comes back where it died, at the position it was given at the start.
    EXPECT_EQ(m.object->transform().position(), glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_TRUE(m.controller->IsImmortal());
    EXPECT_EQ(m.animator->currentState(), "Idle");
    // Immortal right after the revive and no longer 5.1 s later, so there is a short time to get
    // away but no lasting protection.
    test.seconds(5.1f);
    EXPECT_FALSE(m.controller->IsImmortal());
}

TEST_F(ControllerTest, ThePlayersNormalMonsterStaysAfterDeath) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    test.frames(1);
    m.controller->Death();
    test.frames(2);
    EXPECT_EQ(m.animator->currentState(), "Death");
    // Longer than the 2 s after which a dead rival goes away, so the player's monster is seen to
    // be exempt from that.
    test.seconds(3.0f);
    EXPECT_TRUE(m.object->activeSelf());  // kept for the revive
}

TEST_F(ControllerTest, AVehicleTakesTheSameBlowsAndReportsItsDestruction) {
    TestMonster m = makeMonster(scene(), 0, glm::vec3(0.0f));
    engine::GameObject& car = scene().createObject("Car");
    // Declared outside the block, because the construction scope has to close before the first
    // frame while the checks below still need the vehicle.
    Vehicle* vehicle = nullptr;
    {
        engine::Scene::ConstructionScope making(scene());
        car.setTag("Vehicle");
        car.transform().setPosition(glm::vec3(0.0f, 0.0f, 2.5f));
        car.addComponent<engine::BoxCollider>().setSize(glm::vec3(2.0f));
        engine::GameObject& bar = scene().createObject("HealthBar", &car.transform());
        vehicle = &car.addComponent<Vehicle>();
        vehicle->MaxHealth = 100;
        vehicle->HealthBar = &bar.addComponent<VehicleHealthBar>();
    }
    test.frames(1);
    std::vector<bool> destroyed;
    m.profile->OnDestroyVehicleCallback.Add([&](bool mine) { destroyed.push_back(mine); });
    m.controller->onTriggerBegin(contactWith(car));
    // A blow equal to the remaining health destroys: 100 - 100 leaves 0, which counts as dead.
    EXPECT_TRUE(vehicle->IsDeath);  // 100 of 100
    EXPECT_EQ(destroyed, std::vector<bool>{true});
    test.seconds(0.4f);
    EXPECT_NEAR(m.object->transform().position().z, 0.0f, 1e-3f);  // destroyed: no push back
}

}  // namespace
