/*
 * Puts the bot among citizens, rivals or nothing at all, and checks the goal it picks and the way
 * it heads. The fixture tests lay the ground, make the player's monster, add an AutoPlayer to it
 * and run the engine for a while before they read CurrentGoal and Direction. Direction is flat:
 * its x is world x and its y is world z. The replay test builds a whole engine of its own for each
 * run, so that two runs can start from the same state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../monsters/MonsterBuilder.h"
#include "../monsters/MonsterFixture.h"
#include "CitizenSpawner.h"
#include "StoreReset.h"
#include "autoplay/AutoPlayer.h"
#include "city/LevelSpawnEnemy.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace {

class AutoPlayerTest : public MonsterFixture {
protected:
    void ground() {
        engine::GameObject& g = scene().createObject("Ground");
        g.setLayer(engine::Layers::index("Ground"));
        // The box is 1 high and centred at -0.5, so its top lies exactly at height 0, and it
        // reaches 200 units each way from the origin.
        g.transform().setPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        g.addComponent<engine::BoxCollider>().setSize(glm::vec3(400.0f, 1.0f, 400.0f));
    }
    // The player's monster as a match makes it, from its template.
    DinoController& player(glm::vec3 at) {
        auto tmpl = test.engine.resources().loadTemplate("Monsters/Dino_0");
        engine::GameObject& o = scene().instantiate(*tmpl);
        o.transform().setPosition(at);
        DinoController& d = *o.getComponent<DinoController>();
        d.Init(user(0), config(0, 3));
        return d;
    }
    // Idle citizens scattered around the spawn points.
    void citizens(std::vector<glm::vec3> points, int count) {
        LevelSpawnEnemy& spawner = testing_support::makeCitizenSpawner(scene(), points);
        spawner.Init();
        for (int i = 0; i < count; ++i) spawner.SpawnSingle(true);
    }
};

TEST_F(AutoPlayerTest, ChasesAndEatsTheCitizensAroundIt) {
    ground();
    DinoController& dino = player(glm::vec3(0.0f, 0.1f, 0.0f));
    // The four points lie 12 to 14 units from the bot on different sides, so it has to turn from
    // one group to the next to reach four meals.
    citizens({{12, 0, 0}, {-10, 0, 8}, {0, 0, -14}, {6, 0, 12}}, 8);
    AutoPlayer& bot = dino.gameObject().addComponent<AutoPlayer>();
    test.frames(2);
    EXPECT_EQ(bot.CurrentGoal(), AutoPlayer::Goal::Citizen);
    test.seconds(20.0f);
    EXPECT_GE(dino.DinoProfile->TotalEnemy, 4);
    EXPECT_GE(dino.DinoProfile->CurrentLevel, 2);
}

TEST_F(AutoPlayerTest, RunsFromAStrongerRivalAndHuntsAWeakerOne) {
    ground();
    DinoController& dino = player(glm::vec3(0.0f, 0.1f, 0.0f));
    TestMonster strong = makeMonster(scene(), 1, glm::vec3(5.0f, 0.0f, 0.0f));
    // NextLevel takes the number of levels to add: the rival goes from 1 to 3, while the bot is
    // still at 1.
    strong.profile->NextLevel(2);
    AutoPlayer& bot = dino.gameObject().addComponent<AutoPlayer>();
    test.seconds(0.5f);
    EXPECT_EQ(bot.CurrentGoal(), AutoPlayer::Goal::Flee);
    EXPECT_LT(bot.Direction().x, -0.9f);  // straight away from it

    // The strong rival has to be out of the way before the weaker one can become the goal. The new
    // one is placed relative to where the bot has fled to, 8 units along z, which is why
    // Direction().y is checked afterwards.
    strong.object->setActive(false);
    makeMonster(scene(), 2, dino.transform().position() + glm::vec3(0.0f, 0.0f, 8.0f));  // level 1
    dino.DinoProfile->NextLevel(1);
    test.seconds(0.5f);
    EXPECT_EQ(bot.CurrentGoal(), AutoPlayer::Goal::Rival);
    EXPECT_GT(bot.Direction().y, 0.9f);
}

TEST_F(AutoPlayerTest, KeepsClearOfAGrownRivalsBiteAndHuntsAnywhereOnARivalMission) {
    ground();
    DinoController& dino = player(glm::vec3(0.0f, 0.1f, 0.0f));
    // Level 30: a body nearly seven times ours and jaws that reach well beyond the usual danger radius.
    TestMonster giant = makeMonster(scene(), 1, glm::vec3(0.0f, 0.0f, -20.0f));
    test.frames(1);
    giant.object->transform().setLocalScale(glm::vec3(1.0f + 0.2f * 29.0f));
    giant.profile->NextLevel(29);
    // A precondition for the check below: with a shorter bite, fleeing from 20 units away would
    // not show that the reach of the jaws is counted.
    ASSERT_GT(giant.attack->BiteRadius(), 9.0f);
    AutoPlayer& bot = dino.gameObject().addComponent<AutoPlayer>();
    test.seconds(0.5f);
    EXPECT_EQ(bot.CurrentGoal(), AutoPlayer::Goal::Flee)
        << "its jaws 13 units off: out of its bite, but too close";
    EXPECT_GT(bot.Direction().y, 0.9f);
    EXPECT_FALSE(dino.DinoProfile->IsDeath);

    // Far beyond the everyday hunting radius, a weaker rival is worth the walk only when the
    // mission is to kill rivals.
    giant.object->setActive(false);
    makeMonster(scene(), 2, glm::vec3(120.0f, 0.0f, 0.0f));
    dino.DinoProfile->NextLevel(1);
    test.seconds(0.5f);
    EXPECT_NE(bot.CurrentGoal(), AutoPlayer::Goal::Rival);
    // Only the radius changes between the two checks, so it alone must turn the distant rival into
    // a goal.
    bot.HuntRadius = bot.RivalMissionHuntRadius;
    test.seconds(0.5f);
    EXPECT_EQ(bot.CurrentGoal(), AutoPlayer::Goal::Rival);
    EXPECT_GT(bot.Direction().x, 0.9f);
}

// The same seed gives the same match: the bot's only randomness is the engine's.
TEST(AutoPlayerReplayTest, TheSameSeedReplaysTheSameRun) {
    // Store, configuration and engine are made anew in each call, so nothing carries over from the
    // first run to the second. The position is copied out before they are destroyed.
    auto run = [] {
        testing_support::StoreReset store{VumSave::Unload};
        VumSave::LoadVumConfig();
        DinoModels::Buy(0);
        // The last argument is the seed, the same in both runs.
        testing_support::TestEngine test(CHOMP_CONTENT_DIR, 7);
        engine::Scene& scene = test.scene();
        engine::GameObject& g = scene.createObject("Ground");
        scene.system<engine::PhysicsWorld>();
        g.setLayer(engine::Layers::index("Ground"));
        g.transform().setPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        g.addComponent<engine::BoxCollider>().setSize(glm::vec3(400.0f, 1.0f, 400.0f));
        auto tmpl = test.engine.resources().loadTemplate("Monsters/Dino_3");
        engine::GameObject& o = scene.instantiate(*tmpl);
        o.getComponent<DinoController>()->Init(UserInfo{0, "Me", ""}, LevelDinoConfig{0, -1, 5});
        o.addComponent<AutoPlayer>();  // nothing to chase: it wanders on random turns
        test.seconds(8.0f);
        glm::vec3 at = o.transform().position();
        return at;
    };
    const glm::vec3 first = run();
    const glm::vec3 second = run();
    // Two runs that stood still would also end equal and prove nothing. Height is left out so that
    // settling onto the ground does not count as movement.
    EXPECT_GT(glm::length(glm::vec2(first.x, first.z)), 5.0f);  // it did move
    // The comparison is exact, with no tolerance: a replay must not drift at all.
    EXPECT_EQ(first, second);
}

}  // namespace
