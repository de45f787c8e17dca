// The cues the monsters ask for: bites, deaths by body family, level-ups, blows on buildings and
// vehicles, and the vibration of the player's death. The headless sound layer records them.
#include <gtest/gtest.h>

#include <string>

#include "../monsters/MonsterBuilder.h"
#include "../monsters/MonsterFixture.h"
#include "audio/SoundManager.h"
#include "city/Building.h"
#include "city/BuildingHealthBar.h"
#include "city/EnemyController.h"
#include "city/Vehicle.h"
#include "city/VehicleHealthBar.h"
#include "engine/audio/Audio.h"
#include "engine/core/Contact.h"
#include "engine/core/Template.h"

namespace {

using Kind = engine::SoundCue::Kind;

class MonsterCueTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        addSoundManager();
    }
    // The count runs from the start of the test or the last clearCues(), so later checks expect
    // totals. Vibrations are a kind of their own and must be asked for with Kind::Vibrate.
    int heard(const std::string& cue, Kind kind = Kind::Effect) {
        return engine::Audio::of(test.engine).count(cue, kind);
    }

    engine::GameObject& building(int health, glm::vec3 at) {
        engine::GameObject& o = scene().createObject("Building");
        // This scope is held until the function returns, so the health and the bar are assigned
        // while it is open; keep those assignments inside it.
        engine::Scene::ConstructionScope making(scene());
        // The tag has to go with the Building component: the tag alone does not make a hit, as the
        // last test checks with Fake.
        o.setTag("Building");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(glm::vec3(4.0f));
        engine::GameObject& bar = scene().createObject("HealthBar", &o.transform());
        Building& b = o.addComponent<Building>();
        b.MaxHealth = health;
        b.HealthBar = &bar.addComponent<BuildingHealthBar>();
        return o;
    }
    engine::GameObject& vehicle(int health, glm::vec3 at) {
        engine::GameObject& o = scene().createObject("Car");
        engine::Scene::ConstructionScope making(scene());
        o.setTag("Vehicle");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(glm::vec3(2.0f));
        engine::GameObject& bar = scene().createObject("HealthBar", &o.transform());
        Vehicle& v = o.addComponent<Vehicle>();
        v.MaxHealth = health;
        v.HealthBar = &bar.addComponent<VehicleHealthBar>();
        return o;
    }
};

// The rival eats first, while no player has been made, so the count must be 0 although its citizen
// is dead. The player then starts 20 units away with its own citizen and brings the count to 1.
// The IsDeath checks keep a bite that never happened from passing as a silent one.
TEST_F(MonsterCueTest, OnlyThePlayersBitesOfCitizensAreHeard) {
    makeMonster(scene(), 1, glm::vec3(20.0f, 0.0f, 0.0f));
    EnemyController& forRival = citizen(glm::vec3(20.0f, 0.5f, 1.8f));
    test.frames(3);
    EXPECT_TRUE(forRival.IsDeath);
    EXPECT_EQ(heard("sfx_eat"), 0);

    makeMonster(scene(), 0, glm::vec3(0.0f));
    EnemyController& forPlayer = citizen(glm::vec3(0.0f, 0.5f, 1.8f));
    test.frames(3);
    EXPECT_TRUE(forPlayer.IsDeath);
    EXPECT_EQ(heard("sfx_eat"), 1);
}

TEST_F(MonsterCueTest, EveryMonstersLevelUpIsHeard) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(30.0f, 0.0f, 0.0f));
    test.frames(1);
    player.profile->NextLevel(1);
    EXPECT_EQ(heard("sfx_level_up"), 1);
    rival.profile->NextLevel(1);
    EXPECT_EQ(heard("sfx_level_up"), 2);
}

TEST_F(MonsterCueTest, ADeathIsHeardByBodyFamilyAndOnlyOnce) {
    struct Row {
        GameEnum::DinoType type;
        const char* cue;
    };
    // The rows share one scene, so each rival stands 30 units beyond the one before: x = 30, 60,
    // 90.
    float x = 0.0f;
    for (Row r : {Row{GameEnum::DinoType::Normal, "sfx_dino_death"},
                  Row{GameEnum::DinoType::Godzilla, "sfx_godzilla_death"},
                  Row{GameEnum::DinoType::Dog, "sfx_dog_scream"}}) {
        engine::Audio::of(test.engine).clearCues();
        TestMonster rival = makeMonster(scene(), 1, glm::vec3(x += 30.0f, 0.0f, 0.0f), 0, 10, r.type);
        test.frames(1);
        rival.controller->Death();
        // The second call must add nothing: one death gives one sfx_eat and one family cue.
        rival.controller->Death();
        EXPECT_EQ(heard("sfx_eat"), 1) << r.cue;
        EXPECT_EQ(heard(r.cue), 1) << r.cue;
        // With the row's own cue at 1, a sum of 1 proves the other two silent.
        EXPECT_EQ(heard("sfx_dino_death") + heard("sfx_godzilla_death") + heard("sfx_dog_scream"), 1)
            << r.cue;
        EXPECT_EQ(heard("vibrate", Kind::Vibrate), 0) << "a rival's death does not shake the phone";
    }
}

TEST_F(MonsterCueTest, ThePlayersDeathVibratesUnlessImmortal) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    test.frames(1);
    // Death() within these 5 seconds is refused without a cue. The 5.5 second wait runs past them,
    // and the next call gives a full death, so the refused one must not have marked the monster
    // dead.
    player.controller->ImmortalByTime(5.0f);
    player.controller->Death();
    EXPECT_EQ(heard("vibrate", Kind::Vibrate), 0);
    EXPECT_EQ(heard("sfx_eat"), 0);
    test.seconds(5.5f);
    player.controller->Death();
    EXPECT_EQ(heard("vibrate", Kind::Vibrate), 1);
    EXPECT_EQ(heard("sfx_dino_death"), 1);
}

TEST_F(MonsterCueTest, ARivalBittenByThePlayerDiesAudibly) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f, 0.0f, 1.5f));
    // Half a turn about y makes the rival at z = 1.5 face back toward the player at the origin.
    // Nothing here calls Death(): the bite has to come out of the frames run after the player's
    // level gain.
    rival.object->transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    test.frames(1);
    player.profile->NextLevel(2);
    test.frames(2);
    ASSERT_TRUE(rival.profile->IsDeath);
    EXPECT_EQ(heard("sfx_eat"), 1);
    EXPECT_EQ(heard("sfx_dino_death"), 1);
}

TEST_F(MonsterCueTest, OnlyThePlayersBlowsOnBuildingsAndVehiclesAreHeard) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster rival = makeMonster(scene(), 2, glm::vec3(40.0f, 0.0f, 0.0f));
    // To survive the first of two equal blows and fall at the second, a tower of 150 needs blows
    // of at least 75 and less than 150.
    engine::GameObject& tower = building(150, glm::vec3(0.0f, 0.0f, 3.0f));
    engine::GameObject& car = vehicle(100, glm::vec3(3.0f, 0.0f, 0.0f));
    engine::GameObject& rivalsTower = building(50, glm::vec3(40.0f, 0.0f, 3.0f));
    test.frames(1);

    player.controller->onTriggerBegin(contactWith(tower));  // survives
    EXPECT_EQ(heard("sfx_destruction"), 1);
    player.controller->onTriggerBegin(contactWith(tower));  // falls
    EXPECT_EQ(heard("sfx_destruction"), 2);
    player.controller->onTriggerBegin(contactWith(car));
    EXPECT_EQ(heard("sfx_destruction"), 3);
    // The IsDeath check shows that this blow landed, so a count still at 3 means silence and not a
    // miss.
    rival.controller->onTriggerBegin(contactWith(rivalsTower));
    EXPECT_TRUE(rivalsTower.getComponent<Building>()->IsDeath);
    EXPECT_EQ(heard("sfx_destruction"), 3);

    // Something tagged as a building that is none is not hit, and not heard.
    engine::GameObject& fake = scene().createObject("Fake");
    fake.setTag("Building");
    player.controller->onTriggerBegin(contactWith(fake));
    EXPECT_EQ(heard("sfx_destruction"), 3);
}

}  // namespace
