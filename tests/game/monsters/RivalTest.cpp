#include <gtest/gtest.h>

#include <optional>

#include "CitizenSpawner.h"
#include "MonsterBuilder.h"
#include "MonsterFixture.h"
#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "data/GameSave.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TargetIndicator.h"
#include "monsters/DinoRivalMovement.h"
#include "monsters/DinoRivalWayPoint.h"
#include "multiplayer/RoomManager.h"

namespace {

class RivalTest : public MonsterFixture {
protected:
    TestMonster rival(int userId, glm::vec3 at) { return makeMonster(scene(), userId, at); }
    // Two citizens standing at fixed points of an otherwise empty city.
    LevelSpawnEnemy& citizens(std::vector<glm::vec3> points) {
        LevelSpawnEnemy& spawner = testing_support::makeCitizenSpawner(scene(), points);
        spawner.Init();
        return spawner;
    }
};

TEST_F(RivalTest, AStrongerRivalReactsToAWeakerPlayerNearByButNotToAnEqualOne) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster r = rival(1, glm::vec3(4.0f, 0.0f, 0.0f));
    DinoRivalMovement* move = r.object->getComponent<DinoRivalMovement>();
    move->Run(true);
    // Both start at level 1, so adding 3 makes them 4 and 4. Equal levels give no reaction even
    // though the distance of 4 is inside the reach of 8.
    r.profile->NextLevel(3);
    player.profile->NextLevel(3);  // level 4 each: the player is ignored
    test.frames(2);
    EXPECT_FALSE(move->HasDestination());  // no citizen either: no destination at all

    player.profile->IsDeath = true;  // the reaction does not look at whether the player lives
    // Now 5 against 4: one level of difference is enough.
    r.profile->NextLevel(1);
    test.frames(1);
    ASSERT_TRUE(move->HasDestination());
    EXPECT_NEAR(move->Destination().x, 4.0f + 4.0f * 2.0f, 1e-3f);  // own + (own - player) x 2

    // Out of reach again: the rival stays on its last destination.
    r.object->transform().setPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    test.frames(1);
    EXPECT_NEAR(move->Destination().x, 12.0f, 1e-3f);
}

// How a stronger rival that closes in on a weaker player (MultiplierFlee -1.5 and DistanceForFlee 8 on
// the test rival) reacts to one near by: in the campaign at once; in a multiplayer match it keeps away
// for the first two minutes (from twice as far), then closes in only when it is at least two levels above.
TEST_F(RivalTest, InAMultiPlayerMatchARivalSparesAWeakerPlayerForTheFirstTwoMinutes) {
    struct Case {
        GameEnum::GameMode mode;
        float played;                       // seconds since the match start
        int lead;                           // levels above the player
        float apart;                        // from the player
        std::optional<float> destinationX;  // none: no reaction (and no citizen to go for)
    };
    using M = GameEnum::GameMode;
    const Case cases[] = {
        {M::Campaign, 1.0f, 1, 4.0f, 4.0f - 4.0f * 1.5f},
        {M::Campaign, 1.0f, 1, 12.0f, std::nullopt},
        {M::MultiPlayer, 1.0f, 3, 4.0f, 4.0f + 4.0f * 1.5f},
        {M::MultiPlayer, 119.0f, 5, 12.0f, 12.0f + 12.0f * 1.5f},
        {M::MultiPlayer, 121.0f, 2, 4.0f, 4.0f - 4.0f * 1.5f},
        {M::MultiPlayer, 121.0f, 1, 4.0f, std::nullopt},
        {M::MultiPlayer, 121.0f, 5, 12.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "multiplayer " << (c.mode == M::MultiPlayer) << ", " << c.played
                                        << " s, lead " << c.lead << ", " << c.apart << " apart");
        GameSave::GameMode = c.mode;
        TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
        TestMonster r = rival(1, glm::vec3(60.0f, 0.0f, 0.0f));  // out of reach while the clock runs
        DinoRivalMovement* move = r.object->getComponent<DinoRivalMovement>();
        move->MultiplierFlee = -1.5f;
        move->Run(true);
        test.seconds(c.played);
        r.profile->NextLevel(c.lead);
        r.object->transform().setPosition(glm::vec3(c.apart, 0.0f, 0.0f));
        test.frames(1);
        if (c.destinationX) {
            ASSERT_TRUE(move->HasDestination());
            EXPECT_NEAR(move->Destination().x, *c.destinationX, 1e-3f);
        } else {
            EXPECT_FALSE(move->HasDestination());
        }
        GameSave::GameMode = M::Campaign;
        player.object->destroy();
        r.object->destroy();
        test.frames(1);
    }
}

TEST_F(RivalTest, HeadsForTheNearestLivingCitizenAndPicksTheNextWhenItIsEaten) {
    TestMonster r = rival(1, glm::vec3(0.0f));
    LevelSpawnEnemy& spawner = citizens({glm::vec3(30.0f, 0.0f, 0.0f)});
    EnemyController* far = spawner.SpawnSingle(true);
    ASSERT_TRUE(far);
    EnemyController* near = spawner.SpawnSingle(true);
    ASSERT_TRUE(near);
    // The citizens are moved by hand after spawning, to distances 10 and 20, so that the nearest
    // one is known whatever spot the spawner chose.
    near->transform().setPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    far->transform().setPosition(glm::vec3(0.0f, 0.0f, -20.0f));

    DinoRivalMovement* move = r.object->getComponent<DinoRivalMovement>();
    move->Run(true);
    // The target is already picked when running is switched on, before any frame has passed. The
    // destination is checked a frame later.
    EXPECT_EQ(move->Target(), &near->transform());
    test.frames(1);
    EXPECT_NEAR(move->Destination().z, 10.0f, 1e-3f);

    near->Death();  // eaten by someone else (its replacement may reuse the pooled object)
    test.frames(2);
    ASSERT_TRUE(move->Target());
    EXPECT_FALSE(move->Target()->gameObject().getComponent<EnemyController>()->IsDeath);
    // The expected target is asked from the spawner instead of naming the far citizen, because a
    // replacement may have appeared closer by.
    EXPECT_EQ(move->Target(), spawner.GetEnemyPosition(r.object->transform()));
}

TEST_F(RivalTest, ASpeedItemLastsItsTimeOnTheAgent) {
    TestMonster r = rival(1, glm::vec3(0.0f));
    DinoRivalMovement* move = r.object->getComponent<DinoRivalMovement>();
    move->InitSpeed(4.0f);
    // 30 percent on 4 gives 5.2. The value must reach the agent as well as the field, since the
    // agent is what moves a rival; both return to 4 when the 5 s are over.
    move->SetSpeedMovementByPercent(30, 5.0f);
    engine::NavMeshAgent* agent = r.object->getComponent<engine::NavMeshAgent>();
    EXPECT_FLOAT_EQ(move->SpeedMovement, 5.2f);
    EXPECT_FLOAT_EQ(agent->speed(), 5.2f);
    test.seconds(5.1f);
    EXPECT_FLOAT_EQ(agent->speed(), 4.0f);
    EXPECT_FLOAT_EQ(move->SpeedMovement, 4.0f);
}

TEST_F(RivalTest, TheMarkerTakesTheRoomColourOfItsRivalAfterOneSecond) {
    RoomManager& room = scene().createObject("RoomManager").addComponent<RoomManager>();
    room.ColorList = {glm::vec4(1.0f), glm::vec4(1, 0, 0, 1), glm::vec4(0, 0.5f, 1, 1)};
    auto tmpl = test.engine.resources().loadTemplate("Monsters/Rival_2");
    engine::GameObject& o = scene().instantiate(*tmpl);
    o.getComponent<DinoController>()->Init(user(2), config(2, 10));
    DinoRivalWayPoint* marker = o.getComponentInChildren<DinoRivalWayPoint>();
    ASSERT_TRUE(marker);
    ASSERT_EQ(marker->Markers.size(), 2u);
    ASSERT_TRUE(marker->WayPoint);
    test.seconds(0.5f);
    EXPECT_EQ(marker->Markers[1]->color, glm::vec4(1.0f));
    EXPECT_FALSE(marker->WayPoint->enabled()) << "the indicator waits for its colour";
    test.seconds(0.6f);
    EXPECT_EQ(marker->Markers[1]->color, glm::vec4(0, 0.5f, 1, 1));
    EXPECT_LT(marker->Markers[0]->color.a, 1.0f);  // the ring keeps its own transparency
    EXPECT_TRUE(marker->WayPoint->enabled());
    EXPECT_EQ(marker->WayPoint->offScreenColor, glm::vec4(0, 0.5f, 1, 1));
    EXPECT_EQ(marker->WayPoint->shape, engine::ui::IndicatorShape::Square) << "the second rival's shape";
    // The shape stays just over the head label as the rival grows (scale 2 at level 6).
    const float overTheLabel = marker->WayPoint->offset.y;
    o.getComponent<DinoController>()->DinoProfile->NextLevel(5);
    test.frames(1);
    EXPECT_FLOAT_EQ(marker->WayPoint->offset.y, overTheLabel * 2.0f);
    o.getComponent<DinoController>()->Death();
    EXPECT_FALSE(marker->WayPoint->enabled()) << "a dead rival's indicator goes at once";
}

}  // namespace
