/*
 * Runs the pool helpers against a real engine whose content folder holds one effect template, then
 * checks which bite effect the blood setting selects. Spawned instances go back to their pool by a
 * direct despawn, a timed one or the temporary list, and a later spawn must hand the same object
 * out again. Effects and sounds live in separate pools, while plain copies belong to neither. The
 * temporary list is static and outlives an engine, so the fixture empties it after every test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "StoreReset.h"
#include "TestEngine.h"
#include "core/MonoBase.h"
#include "core/PoolUtils.h"
#include "data/SettingSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/store/KeyValueStore.h"
#include "play/PoolConstants.h"

using Tavrik::PoolUtils;

namespace {

// Counts how often it is enabled, which tells a reused instance from one that merely stayed
// active.
class Spark : public Tavrik::MonoBase {
public:
    int Enabled = 0;
    void onEnable() override { ++Enabled; }
};
// The registered name must match the type written into the template by writeContent, or the
// template could not create this component.
CHOMP_COMPONENT(Spark, "Test.PoolSpark") {}

const glm::quat kNoTurn(1, 0, 0, 0);

// A content folder with one pooled effect template, and an engine over it.
class PoolUtilsTest : public ::testing::Test {
protected:
    static std::string writeContent(const testing_support::TempDir& dir) {
        std::ofstream(dir.path() / "Pool_Breaker.json")
            << R"({"name": "Pool_Breaker", "components": [{"type": "Test.PoolSpark"}]})";
        return dir.str();
    }
    // Runs while the engine still exists. Pointers left in the static list would otherwise reach
    // the next test, whose engine does not own them.
    void TearDown() override { PoolUtils::PoolSpawnTempList.clear(); }

    // The order of these two members matters: the engine's initializer writes the template into
    // this folder, so the folder must exist first. It is also removed last, after the engine is
    // gone.
    testing_support::TempDir content;
    testing_support::TestEngine t{writeContent(content)};
    engine::Pool& pools() { return t.scene().system<engine::PoolManager>().pool(PoolUtils::POOL_KEY); }
};

TEST_F(PoolUtilsTest, SpawnsByNamePlacesActivatesAndReusesTheDespawnedInstance) {
    engine::Transform* a = PoolUtils::Spawn(PoolConstants::Breaker, {1, 2, 3}, kNoTurn);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(pools().owns(a->gameObject()));

    Spark* b = PoolUtils::Spawn<Spark>(PoolConstants::Breaker, {0, 0, 0}, kNoTurn);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(&b->transform(), a) << "the first is still in use";

    PoolUtils::Despawn(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    engine::Transform* c = PoolUtils::Spawn(PoolConstants::Breaker, {4, 5, 6}, kNoTurn);
    EXPECT_EQ(c, a) << "the inactive instance comes back";
    EXPECT_EQ(c->position(), glm::vec3(4, 5, 6));
    // Once for the first spawn and once for the reuse.
    EXPECT_EQ(c->gameObject().getComponent<Spark>()->Enabled, 2) << "a reused instance is enabled again";
    // Three spawns made only two instances, since the third took back the one that was despawned.
    EXPECT_EQ(pools().instanceCount(PoolConstants::Breaker), 2u);
}

TEST_F(PoolUtilsTest, DespawningAnInactiveObjectDoesNothing) {
    engine::Transform* a = PoolUtils::Spawn(PoolConstants::Breaker, {}, kNoTurn);
    PoolUtils::Despawn(a);
    engine::LogCapture log;
    PoolUtils::Despawn(a);
    // Must be dropped at once, not queued: a timer started here would run out 1 s later and switch
    // off whoever uses the instance by then.
    PoolUtils::Despawn(a, 1.0f);
    PoolUtils::Despawn(nullptr);
    // An inactive object that never came from a pool is not even looked at.
    auto& stranger = t.scene().createObject("Stranger");
    stranger.setActive(false);
    PoolUtils::Despawn(&stranger.transform());
    EXPECT_EQ(log.errorCount(), 0) << log.errors();

    engine::Transform* b = PoolUtils::Spawn(PoolConstants::Breaker, {}, kNoTurn);
    ASSERT_EQ(b, a);
    // Past the 1 s asked for above, so a timer left pending would have fired by now.
    t.seconds(1.5f);
    EXPECT_TRUE(b->gameObject().activeSelf())
        << "the timed despawn given while inactive does not hit the reuse";
}

TEST_F(PoolUtilsTest, TimedDespawnWaitsInGameTime) {
    engine::Transform* a = PoolUtils::Spawn(PoolConstants::Breaker, {}, kNoTurn);
    // The delay of 1.5 s lies between the two checks, at 1 s and at 2 s.
    PoolUtils::Despawn(a, 1.5f);
    t.seconds(1.0f);
    EXPECT_TRUE(a->gameObject().activeSelf());
    t.seconds(1.0f);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(PoolUtilsTest, SpawnsFromASceneObjectAndFromTheSoundPool) {
    auto& proto = t.scene().createObject("sound_pool");
    proto.addComponent<Spark>();
    // The prototype is a scene object that itself stays inactive; the pool hands out copies of it,
    // and they keep its name.
    proto.setActive(false);
    Spark* s = PoolUtils::SpawnSound<Spark>(proto.transform(), {0, 1, 0}, kNoTurn);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "sound_pool");
    // Looks the pool up without asking for it to be made, so a null here would mean that the spawn
    // went somewhere else.
    auto* soundPool = t.scene().system<engine::PoolManager>().find(PoolUtils::POOL_SOUND_KEY);
    ASSERT_NE(soundPool, nullptr);
    EXPECT_TRUE(soundPool->owns(s->gameObject()));
    EXPECT_FALSE(pools().owns(s->gameObject()));
    PoolUtils::DespawnSound(&s->transform());
    EXPECT_FALSE(s->gameObject().activeSelf());

    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(PoolUtils::Spawn("NoSuchEffect", {}, kNoTurn), nullptr);
}

TEST_F(PoolUtilsTest, ClearTempDespawnsTheCollectedInstancesAndEmptiesTheList) {
    PoolUtils::ClearTemp();  // nothing collected: nothing happens
    engine::Transform* a = PoolUtils::Spawn(PoolConstants::Breaker, {}, kNoTurn);
    engine::Transform* b = PoolUtils::Spawn(PoolConstants::Breaker, {}, kNoTurn);
    PoolUtils::AddTemp(a);
    PoolUtils::AddTemp(b);
    PoolUtils::ClearTemp();
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(PoolUtils::PoolSpawnTempList.empty());
}

TEST_F(PoolUtilsTest, SpawnInstantiateMakesAPlainCopyDestroyedOnlyWithADuration) {
    auto& proto = t.scene().createObject("Debris");
    proto.addComponent<Spark>();
    engine::GameObject* kept = PoolUtils::SpawnInstantiate(proto, {3, 0, 0}, kNoTurn);
    engine::GameObject* timed = PoolUtils::SpawnInstantiate(proto, {0, 0, 7}, kNoTurn, 2.0f);
    // Taken before any time passes, because these references turn false once their object is
    // destroyed. The raw pointer to the timed copy must not be used after that.
    engine::Ref<engine::GameObject> keptRef(kept), timedRef(timed);
    EXPECT_FALSE(pools().owns(*kept));
    EXPECT_EQ(kept->getComponent<Spark>()->BeginPosition, glm::vec3(3, 0, 0))
        << "created where it was placed";
    t.seconds(1.0f);
    EXPECT_TRUE(timedRef);
    // 2.5 s in all, past the 2 s lifetime of the timed copy.
    t.seconds(1.5f);
    EXPECT_FALSE(timedRef);
    EXPECT_TRUE(keptRef) << "duration 0: never destroyed";
}

// Switches the setting back and forth with no reset in between, so a name remembered from an
// earlier call would fail.
TEST(PoolConstantsTest, BiteEffectFollowsTheBloodSettingReadOnEveryCall) {
    testing_support::StoreReset store;
    // Never written reads 0, which is not "on".
    EXPECT_EQ(PoolConstants::GetEnemyBite(), "Pool_Enemy_Bited_NoBlood");
    EXPECT_EQ(PoolConstants::GetEnemyBiteBig(), "Pool_Enemy_Bited_NoBlood_Big");
    SettingSave::BloodOn();
    EXPECT_EQ(PoolConstants::GetEnemyBite(), "Pool_Enemy_Bited");
    EXPECT_EQ(PoolConstants::GetEnemyBiteBig(), "Pool_Enemy_Bited_Big");
    SettingSave::BloodOff();
    EXPECT_EQ(PoolConstants::GetEnemyBite(), "Pool_Enemy_Bited_NoBlood");
}

}  // namespace
