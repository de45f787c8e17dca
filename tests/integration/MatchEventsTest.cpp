// What happens in a real match of level 1 (headless, fixed step, fixed seeds): growth and the
// camera, smashing a building and a vehicle, rivals eating, and a stronger rival ending the player.
#include <gtest/gtest.h>

#include <memory>

#include "MatchFixture.h"
#include "TestEngine.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/MatchRunner.h"
#include "city/Building.h"
#include "city/LevelSpawnEnemy.h"
#include "city/Vehicle.h"
#include "city/items/Item_Support.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/missions/PopupMission.h"
#include "monsters/CameraController.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoController.h"
#include "monsters/DinoPlayerMovement.h"
#include "monsters/DinoProfile.h"
#include "play/LevelDinoConfig.h"

namespace {

class MatchEventsTest : public MatchFixture {
protected:
    // Starts a level (1 unless given) and runs its first frame.
    GameManager& start(testing_support::TestEngine& t, bool autoplay, int level = 1) {
        MatchOptions options{.Level = level, .Autoplay = autoplay};
        runner = std::make_unique<MatchRunner>(t.engine, options);
        EXPECT_FALSE(runner->Finished()) << runner->Summary().Line();
        t.frames(1);
        PopupMission::Instance().Hide();  // read, and on with the match
        return *t.scene().findObjectOfType<GameManager>();
    }
    std::unique_ptr<MatchRunner> runner;
};

TEST_F(MatchEventsTest, EatingGrowsTheMonsterByTheRuleAndTheCameraPullsBack) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 9);
    GameManager& gm = start(t, true, 3);  // 20 citizens to eat: room to grow before the win
    DinoProfile& mine = *gm.Dino->DinoProfile;
    const int step = gm.CurrentLevel->GetDinoInfo(0)->EnemyToNextLevel;
    // Growth by eating alone: the level-up items are taken out of this city.
    for (Item_Support* item : t.scene().findObjectsOfType<Item_Support>()) item->gameObject().destroy();
    for (int s = 0; s < 240 && mine.CurrentLevel < 4 && !mine.IsDeath; ++s) t.seconds(1.0f);
    ASSERT_GE(mine.CurrentLevel, 4) << runner->Summary().Line();
    // Every level costs `step` citizens: the level follows from what was eaten (bonus growth aside).
    EXPECT_GE(mine.TotalEnemy, (mine.CurrentLevel - 1) * step);
    // No more meals while the camera glides to its new distance (a level mid-glide would move it on).
    gm.Dino->gameObject().getComponent<DinoAttack>()->setEnabled(false);
    t.seconds(2.0f);
    const float z = CameraController::Instance().PlayerCamera->localPosition().z;
    EXPECT_NEAR(z, CameraController::CameraDistanceForLevel(mine.CurrentLevel), 0.05f);
    EXPECT_LT(z, CameraController::CameraDistanceForLevel(1)) << "further back than at level 1";
    EXPECT_NEAR(gm.Dino->transform().localScale().x, 1.0f + 0.2f * (mine.CurrentLevel - 1), 1e-4f);
}

// Drives the player's monster into the nearest thing of type T until it breaks; returns it.
template <class T>
engine::Ref<T> smashNearest(testing_support::TestEngine& t, GameManager& gm) {
    DinoController& dino = *gm.Dino;
    auto* movement = dino.gameObject().getComponent<DinoPlayerMovement>();
    T* target = nullptr;
    float best = 1e9f;
    for (T* x : t.scene().findObjectsOfType<T>()) {
        const float d = glm::distance(x->transform().position(), dino.transform().position());
        if (d < best) {
            best = d;
            target = x;
        }
    }
    engine::Ref<T> ref(target);
    for (int f = 0; f < 60 * 120 && ref && !ref->IsDeath; ++f) {
        glm::vec3 to = ref->transform().position() - dino.transform().position();
        movement->SetSteeringOverride(glm::normalize(glm::vec2(to.x, to.z)));
        t.frames(1);
    }
    movement->SetSteeringOverride(std::nullopt);
    return ref;
}

TEST_F(MatchEventsTest, ContactSmashesABuildingAndAVehicleThatGoTwoSecondsLater) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    GameManager& gm = start(t, false);
    gm.Dino->ImmortalByTime(600.0f);  // the rivals may not end this test early
    int buildingsDestroyed = 0;
    gm.Dino->DinoProfile->OnDestroyBuildingCallback.Add(
        [&](bool mine, GameEnum::BuildingType) { buildingsDestroyed += mine ? 1 : 0; });

    engine::Ref<Building> building = smashNearest<Building>(t, gm);
    ASSERT_TRUE(building) << "removed too early";
    ASSERT_TRUE(building->IsDeath);
    EXPECT_EQ(buildingsDestroyed, 1);
    t.seconds(1.8f);
    EXPECT_TRUE(building) << "still falling";
    t.seconds(0.4f);
    EXPECT_FALSE(building) << "removed two seconds after its destruction";

    engine::Ref<Vehicle> vehicle = smashNearest<Vehicle>(t, gm);
    ASSERT_TRUE(vehicle);
    ASSERT_TRUE(vehicle->IsDeath);
    t.seconds(2.2f);
    EXPECT_FALSE(vehicle);
}

TEST_F(MatchEventsTest, RivalsEatCitizensAndAStrongerRivalEndsThePlayerWithAReviveOffer) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    GameManager& gm = start(t, false);  // the player stands still: the weakest monster in town
    DinoProfile& mine = *gm.Dino->DinoProfile;
    for (int s = 0; s < 600 && gm.State() == MatchState::Playing; ++s) t.seconds(1.0f);
    ASSERT_EQ(gm.State(), MatchState::ReviveOffered) << runner->Summary().Line();
    EXPECT_TRUE(mine.IsDeath);
    ASSERT_TRUE(mine.ProfileKiller) << "bitten by a monster, not anything else";
    const DinoProfile& killer = *mine.ProfileKiller;
    EXPECT_FALSE(killer.IsMine);
    EXPECT_GT(killer.CurrentLevel, mine.CurrentLevel) << "only a bigger monster bites";
    EXPECT_EQ(mine.TotalEnemy, 0);
    EXPECT_GT(killer.TotalEnemy, 0) << "the rival has been eating";
    EXPECT_EQ(gm.NumberRevive, 0) << "the one revive offer of the match is taken";
}

}  // namespace
