/*
 * Runs real citizens on a small navigation mesh and checks how they wander, flee, freeze, return
 * from the pool and choose targets. SetUp lays the ground, builds the mesh and prepares a spawner;
 * citizen() then spawns one, which stands still until StartMoveEnemy is called. The tests steer
 * behaviour by moving the player's monster: far away the citizen wanders, close by it flees. Since
 * movement depends on simulated time and random draws, positions and shares are compared with
 * tolerances.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CitizenSpawner.h"
#include "CityFixture.h"
#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "core/Tags.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"

namespace {

// A flat square of ground 100 units across (top at y = 0) with its navigation mesh, one spawn
// point in the middle, the citizen kinds in the pool and the player's monster far away.
class CitizenNavTest : public city_test::CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        scene().system<engine::PhysicsWorld>();  // loads the layer names
        engine::GameObject& ground = scene().createObject("Ground");
        // The mesh takes only the Ground layer as walkable, so this has to match walkableLayers
        // below or there would be nothing to walk on.
        ground.setLayer(engine::Layers::index("Ground"));
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({100, 1, 100});
        engine::NavMeshSettings settings;
        settings.cellSize = 0.3f;
        settings.walkableLayers = engine::LayerMask::named({"Ground"});
        // The mesh is built from what is in the scene at this moment, so the ground must exist
        // first. Without a mesh the tests below mean nothing, hence the assertion.
        ASSERT_TRUE(scene().system<engine::NavigationSystem>().build(settings));
        // Far enough away that a citizen does not flee until a test brings the monster closer.
        player->transform().setPosition({1000, 0, 1000});
        spawner =
            &testing_support::makeCitizenSpawner(scene(), {glm::vec3(0.0f)}, {"City/Citizen_Worker"}, 1);
    }

    // Init has to come before StartSpawn. Tests that change spawner settings do so before calling
    // this, because Init is what hands them on.
    EnemyController& citizen() {
        spawner->Init();
        spawner->StartSpawn();
        return *spawner->Enemies().front();
    }

    LevelSpawnEnemy* spawner = nullptr;
};

TEST_F(CitizenNavTest, ACitizenRunsOnTheMeshAtItsSpeedOnceTheMatchStarts) {
    EnemyController& e = citizen();
    engine::NavMeshAgent* agent = e.gameObject().getComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    t.seconds(1.0f);
    EXPECT_FALSE(agent->hasDestination()) << "standing until the match starts";
    glm::vec3 start = e.transform().position();

    spawner->StartMoveEnemy();
    EXPECT_EQ(e.Agent(), agent);
    EXPECT_FLOAT_EQ(agent->speed(), e.Speed);
    t.seconds(0.15f);
    EXPECT_TRUE(agent->hasDestination()) << "the first wander target comes 0.1 s after Run";
    t.seconds(3.0f);
    EXPECT_GT(glm::distance(e.transform().position(), start), 0.5f) << "it walks";
}

// The flight target is the citizen's position plus its offset from the monster times
// MultiplierFlee. With the citizen near 0 and the monster at x = -3, the offset is about +3, so
// the target lies at about 3 times the multiplier along +x.
TEST_F(CitizenNavTest, AFleeingCitizenRunsAwayFromTheMonsterAndRenewsItsFlightEveryTenthOfASecond) {
    EnemyController& e = citizen();
    e.transform().setPosition({0, 0, 0});
    spawner->StartMoveEnemy();
    engine::NavMeshAgent* agent = e.Agent();
    player->transform().setPosition({-3, 0, 0});
    t.seconds(0.15f);
    ASSERT_TRUE(e.IsFlee);
    glm::vec3 p = e.transform().position();
    glm::vec3 expected = p + (p - glm::vec3(-3, 0, 0)) * e.MultiplierFlee;
    EXPECT_NEAR(agent->destination().x, expected.x, 0.6f) << "away from the monster";
    EXPECT_GT(agent->destination().x, p.x);

    // The monster follows: the flight is renewed and no wander target replaces it.
    for (int i = 0; i < 60; ++i) {
        // The monster is put back 3 units behind at each step. Over 60 steps of 0.1 s the citizen
        // is chased for six seconds, and a wander target pointing back toward the monster would
        // fail the check.
        glm::vec3 q = e.transform().position();
        player->transform().setPosition(q + glm::vec3(-3, 0, 0));
        t.seconds(0.1f);
        EXPECT_TRUE(e.IsFlee);
        EXPECT_GT(agent->destination().x, q.x - 0.5f) << "step " << i;
    }
}

TEST_F(CitizenNavTest, FrozenAndEatenCitizensStopAndAReusedOneCanWalkAgain) {
    EnemyController& e = citizen();
    spawner->StartMoveEnemy();
    t.seconds(0.2f);
    e.Static();
    EXPECT_TRUE(e.Agent()->isStopped());
    glm::vec3 destination = e.Agent()->destination();
    // Long enough for several wander decisions, had they not been stopped.
    t.seconds(6.0f);
    EXPECT_EQ(e.Agent()->destination(), destination) << "no new target once frozen";

    EnemyController& runner = *spawner->SpawnSingle(false);
    engine::NavMeshAgent* agent = runner.Agent();
    // A death spawns a replacement, and the pool hands back the same object. The stop from its
    // death must be undone on reuse, or the new citizen would stand still for good.
    runner.Death();
    EXPECT_EQ(active(PoolConstants::EnemyBite), 1u);
    EnemyController& again = *spawner->Enemies().back();
    ASSERT_EQ(&again, &runner) << "the replacement is the pooled citizen itself";
    EXPECT_FALSE(agent->isStopped()) << "a citizen taken again from the pool can move";
}

// The setting is switched on before citizen() so that its Init passes it to the navigation system.
// The count of cheaply steered agents then has to follow the monster's distance both ways.
TEST_F(CitizenNavTest, CitizensFarFromEveryMonsterSteerCheaplyUnlessTheDetailIsOff) {
    auto& nav = scene().system<engine::NavigationSystem>();
    spawner->CrowdDetail.enabled = true;
    EnemyController& e = citizen();
    EXPECT_FLOAT_EQ(nav.crowdDetail().nearRadius, spawner->CrowdDetail.nearRadius) << "handed over by Init";
    spawner->StartMoveEnemy();
    t.seconds(0.5f);
    EXPECT_EQ(nav.farAgentCount(), 1) << "the monster is a kilometre away";

    player->transform().setPosition(e.transform().position() + glm::vec3(5, 0, 0));
    t.seconds(0.5f);
    EXPECT_EQ(nav.farAgentCount(), 0) << "a monster close by";

    player->transform().setPosition({1000, 0, 1000});
    spawner->CrowdDetail.enabled = false;
    // Turning the flag off has no effect on the navigation system until Init passes it on again.
    // The monster is far away once more, so the zero below comes from the flag and not from its
    // nearness.
    spawner->Init();
    t.seconds(0.5f);
    EXPECT_EQ(nav.farAgentCount(), 0) << "the detail turned off";
}

// The citizen and the monster are about 700 units apart, so the place where a target lands tells
// which branch drew it: within 10 of the monster, or within 20 of the citizen.
TEST_F(CitizenNavTest, WanderTargetsDriftTowardTheMonsterOnThirtyNineDrawsInAHundred) {
    EnemyController& e = citizen();
    e.transform().setPosition({0, 0, 0});
    player->transform().setPosition({500, 3, 500});
    int towardMonster = 0, onMesh = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        glm::vec3 target = e.RandomNavMeshLocation(10.0f);
        if (glm::distance(target, glm::vec3(500, 3, 500)) <= 10.0f + 1e-3f) {
            ++towardMonster;
            EXPECT_EQ(target.y, 3.0f) << "scattered on the monster's own level";
        } else if (glm::distance(target, glm::vec3(0)) <= 20.0f + 1e-3f) {
            ++onMesh;
        }
    }
    // Of 2000 draws about 780 should go toward the monster, and 700 to 860 are accepted, which
    // leaves room for chance.
    EXPECT_NEAR(static_cast<double>(towardMonster) / draws, 0.39, 0.04);
    // Each draw must fall into one of the two groups; a target anywhere else would leave the sum
    // short.
    EXPECT_EQ(towardMonster + onMesh, draws);

    // Far off the mesh the own-position branch falls back to the world origin.
    e.Agent()->setEnabled(false);
    e.transform().setPosition({900, 0, -900});
    int origin = 0;
    for (int i = 0; i < 500; ++i)
        if (e.RandomNavMeshLocation(10.0f) == glm::vec3(0)) ++origin;
    // The other 61 in a hundred draws use the citizen's own position: about 305 of 500, with 270
    // to 340 accepted.
    EXPECT_NEAR(origin / 500.0, 0.61, 0.07);
}

}  // namespace
