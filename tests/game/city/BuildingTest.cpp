/*
 * Builds damageable buildings and vehicles in code, strikes them through UpdateHealth and advances
 * the test clock to watch the results. A survived blow shows and shrinks the health bar; a lethal
 * one hides it, turns off the collider, frees a rigid body, spawns a pooled explosion and removes
 * the object two seconds later. The last two tests follow the pooled effects themselves, which
 * must go back to their pool after a set time. Timed checks come in pairs, one just before the
 * expected moment and one just after.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city/Breaker.h"
#include "city/Building.h"
#include "city/BuildingHealthBar.h"
#include "city/Explosion.h"
#include "city/Vehicle.h"
#include "city/VehicleHealthBar.h"
#include "core/Tags.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using city_test::kNoTurn;

// A building (or vehicle) built in code with its collider and health bar, the way the templates have them.
class BuildingTest : public city_test::CityFixture {
protected:
    // Destruction spawns its explosion from a pool, so the effects have to be registered before a
    // test strikes anything.
    void SetUp() override { registerEffects(); }

    // One builder serves both kinds: the owner type selects the tag, and kinematicBody decides
    // whether a rigid body is there from the start. The construction scope lasts until the return,
    // so the maximum health and the bar are assigned while it is still open.
    template <class Owner, class Bar>
    Owner& make(int maxHealth, bool kinematicBody) {
        engine::Scene::ConstructionScope building(scene());
        engine::GameObject& o = scene().createObject("Target");
        o.setTag(std::is_same_v<Owner, Building> ? Tags::Building : Tags::Vehicle);
        o.addComponent<engine::BoxCollider>();
        if (kinematicBody) o.addComponent<engine::Rigidbody>().setKinematic(true);
        engine::GameObject& barObject = scene().createObject("HealthBar", &o.transform());
        Bar& bar = barObject.addComponent<Bar>();
        bar.Bar = &scene().createObject("Fill", &barObject.transform()).transform();
        Owner& owner = o.addComponent<Owner>();
        owner.MaxHealth = maxHealth;
        owner.HealthBar = &bar;
        return owner;
    }
    Building& building(int maxHealth) { return make<Building, BuildingHealthBar>(maxHealth, false); }
    Vehicle& vehicle(int maxHealth) { return make<Vehicle, VehicleHealthBar>(maxHealth, true); }
    // The bar shows health by scaling its fill along x, so that scale is the fraction of health
    // left.
    float barFraction(const HealthBar& bar) { return bar.Bar->localScale().x; }
};

TEST_F(BuildingTest, BlowsFillTheBarDownAndTheLastOneDestroys) {
    Building& b = building(100);
    BuildingHealthBar& bar = *b.HealthBar;
    EXPECT_FALSE(bar.IsShown()) << "an intact building hides its bar";

    // 100 - 40 leaves 60, a fill of 0.6. The next blow leaves 20, a fill of 0.2, and the third
    // goes below zero.
    b.UpdateHealth(40, {1, 12, 0});
    EXPECT_TRUE(bar.IsShown());
    EXPECT_NEAR(barFraction(bar), 0.6f, 1e-5f);
    EXPECT_EQ(bar.transform().position(), glm::vec3(1, 12, 0)) << "the bar floats where the blow landed";
    EXPECT_FALSE(b.IsDeath);
    b.UpdateHealth(40, {0, 2, 0});
    EXPECT_NEAR(barFraction(bar), 0.2f, 1e-5f);
    EXPECT_FALSE(b.IsDeath);

    b.UpdateHealth(40, {0, 2, 0});
    EXPECT_TRUE(b.IsDeath) << "the caller reads IsDeath right after the lethal blow";
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(b.gameObject().getComponent<engine::BoxCollider>()->enabled());
    engine::Rigidbody* body = b.gameObject().getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "the building is thrown by a rigid body added at destruction";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(active(PoolConstants::BuildingExplosion), 1u);
}

// Zero health already counts as destroyed: 50 - 20 leaves 30, and the blow of 30 leaves exactly 0.
TEST_F(BuildingTest, ABlowLeavingExactlyZeroDestroysAndTheLethalBlowDoesNotShake) {
    Building& b = building(50);
    b.UpdateHealth(20, {0, 2, 0});
    EXPECT_TRUE(t.engine.tweens().isTweening(b.transform().id())) << "a survived blow shakes the building";
    // The first shake has to finish here, or the last check could not tell it from a shake started
    // by the lethal blow.
    t.seconds(1.0f);
    EXPECT_FALSE(t.engine.tweens().isTweening(b.transform().id()));

    b.UpdateHealth(30, {0, 2, 0});
    EXPECT_TRUE(b.IsDeath);
    EXPECT_FALSE(t.engine.tweens().isTweening(b.transform().id()));
}

TEST_F(BuildingTest, IsRemovedTwoSecondsAfterDestructionAndIgnoresLaterBlows) {
    Building& b = building(10);
    // This reference turns false once the object is gone, which a plain pointer could not show.
    engine::Ref<engine::GameObject> object(&b.gameObject());
    b.UpdateHealth(9999999, glm::vec3(0));  // the atom bomb's and the drill's blow
    ASSERT_TRUE(b.IsDeath);

    b.UpdateHealth(5, {0, 2, 0});
    EXPECT_FALSE(b.HealthBar->IsShown()) << "a destroyed building shows no bar again";
    EXPECT_EQ(active(PoolConstants::BuildingExplosion), 1u) << "and does not explode twice";

    t.seconds(1.9f);
    EXPECT_TRUE(object) << "still flying";
    t.seconds(0.2f);
    EXPECT_FALSE(object) << "gone 2 s after the lethal blow";
}

// Each blow restarts the two-second countdown. The blows come one second apart, so the bar
// outlasts two seconds in total, and only the pause after the fourth one hides it.
TEST_F(BuildingTest, TheBarHidesTwoSecondsAfterTheLastBlow) {
    Building& b = building(1000);
    BuildingHealthBar& bar = *b.HealthBar;
    for (int i = 0; i < 4; ++i) {
        b.UpdateHealth(1, {0, 2, 0});
        t.seconds(1.0f);
        EXPECT_TRUE(bar.IsShown()) << "hit every second, the bar stays up (blow " << i << ")";
    }
    // The loop already waited 1 s after the last blow, so this makes 1.9 s and the next step 2.1
    // s.
    t.seconds(0.9f);
    EXPECT_TRUE(bar.IsShown());
    t.seconds(0.2f);
    EXPECT_FALSE(bar.IsShown());
}

// A vehicle carries its rigid body from the start and is thrown by making that body non-kinematic,
// where a building gains a body only when destroyed. The first blow leaves 20 of 30, a fill of two
// thirds; the second takes it to -5.
TEST_F(BuildingTest, AVehicleLetsGoOfItsKinematicBodyAndDoesNotShake) {
    Vehicle& v = vehicle(30);
    engine::Rigidbody* body = v.gameObject().getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body->isKinematic());
    engine::Ref<engine::GameObject> object(&v.gameObject());

    v.UpdateHealth(10, {0, 2, 0});
    EXPECT_FALSE(t.engine.tweens().isTweening(v.transform().id()));
    EXPECT_NEAR(barFraction(*v.HealthBar), 2.0f / 3.0f, 1e-5f);
    v.UpdateHealth(25, {0, 2, 0});
    EXPECT_TRUE(v.IsDeath);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(v.gameObject().getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(active(PoolConstants::VehicleExplosion), 1u);
    t.seconds(2.1f);
    EXPECT_FALSE(object);
}

TEST_F(BuildingTest, AVehicleBarWithoutMaximumKeepsItsScale) {
    Vehicle& v = vehicle(0);
    v.HealthBar->Bar->setLocalScale({0.5f, 1, 1});
    v.HealthBar->Init(0);
    v.HealthBar->UpdateHealthBar(-1.0f);  // a heal keeps it alive, so only the scale rule is seen
    EXPECT_FLOAT_EQ(barFraction(*v.HealthBar), 0.5f);
}

TEST_F(BuildingTest, ABreakerStartsEverySpawnWithItsPiecesGatheredAndGoesBackAfterOneAndAHalfSeconds) {
    for (int round = 0; round < 2; ++round) {
        Breaker* breaker = Tavrik::PoolUtils::Spawn<Breaker>(PoolConstants::Breaker, {5, 1, 5}, kNoTurn);
        ASSERT_NE(breaker, nullptr);
        ASSERT_FALSE(breaker->BreakList.empty());
        for (auto& piece : breaker->BreakList) {
            EXPECT_EQ(piece->transform().localPosition(), glm::vec3(0)) << "round " << round;
            EXPECT_TRUE(piece->isKinematic());
        }
        breaker->Action();
        for (auto& piece : breaker->BreakList) EXPECT_FALSE(piece->isKinematic());
        t.seconds(0.5f);
        EXPECT_NE(breaker->BreakList.front()->transform().localPosition(), glm::vec3(0)) << "the pieces fly";
        t.seconds(0.9f);
        EXPECT_TRUE(breaker->gameObject().activeSelf());
        t.seconds(0.2f);
        EXPECT_FALSE(breaker->gameObject().activeSelf()) << "back in the pool";
    }
    EXPECT_EQ(pools().instanceCount(PoolConstants::Breaker), 1u) << "the second spawn reused the first";
}

TEST_F(BuildingTest, AnExplosionGoesBackToItsPoolAfterItsTime) {
    engine::Transform* fx = Tavrik::PoolUtils::Spawn(PoolConstants::BuildingExplosion, glm::vec3(0), kNoTurn);
    ASSERT_NE(fx, nullptr);
    Explosion* explosion = fx->gameObject().getComponent<Explosion>();
    ASSERT_NE(explosion, nullptr);
    // The lifetime is read from the component, so the test still holds when the effect's duration
    // is changed.
    t.seconds(explosion->TimeDestroy - 0.1f);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    t.seconds(0.2f);
    EXPECT_FALSE(fx->gameObject().activeSelf());
}

}  // namespace
