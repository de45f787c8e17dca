/*
 * Checks that a component based on MonoBase records its object's position and scale when it is
 * added, and that the resets return to those values later. The record is made once: neither moving
 * the parent nor reusing the object through the pool renews it.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/MonoBase.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"

namespace {

// Adds nothing of its own, so the tests see the base class alone.
class Prop : public Tavrik::MonoBase {};
CHOMP_COMPONENT(Prop, "Test.MonoBaseProp") {}

void expectVec(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MonoBaseTest, TakesStartValuesAtCreationAndResetsToThem) {
    testing_support::TestEngine t;
    auto& parent = t.scene().createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    auto& obj = t.scene().createObject("Prop", &parent.transform());
    obj.transform().setLocalPosition({1, 2, 3});
    obj.transform().setLocalScale({2, 2, 2});
    // The transform is set up first because the start values are taken as the component is added.
    Prop& p = obj.addComponent<Prop>();

    EXPECT_EQ(p.trans, &obj.transform());
    // The world position includes the parent: 10 + 1 = 11.
    expectVec(p.BeginPosition, {11, 2, 3});
    expectVec(p.BeginLocalPosition, {1, 2, 3});
    expectVec(p.BeginScale, {2, 2, 2});

    obj.transform().setPosition({-5, 9, 9});
    obj.transform().setLocalScale({4, 4, 4});
    p.ResetPositionToBegin();
    expectVec(obj.transform().position(), {11, 2, 3});
    p.ResetScale();
    expectVec(obj.transform().localScale(), {2, 2, 2});

    // The local reset is parent-relative: after the parent moved, the world position follows it.
    parent.transform().setPosition({20, 0, 0});
    obj.transform().setLocalPosition({0, 0, 0});
    p.ResetLocalPositionToBegin();
    // The parent's new x of 20 plus the recorded local 1 gives 21, whereas ResetPositionToBegin
    // would go back to 11.
    expectVec(obj.transform().position(), {21, 2, 3});
    expectVec(p.BeginPosition, {11, 2, 3});  // start values are never refreshed

    p.SetActive(false);
    EXPECT_FALSE(obj.activeSelf());
    p.SetActive(true);
    EXPECT_TRUE(obj.activeSelf());
}

TEST(MonoBaseTest, APooledObjectKeepsTheStartValuesOfItsFirstCreation) {
    testing_support::TestEngine t;
    auto& proto = t.scene().createObject("Crate");
    proto.addComponent<Prop>();
    // The prototype is only there to be copied, so it is switched off.
    proto.setActive(false);

    engine::Transform* first = Tavrik::PoolUtils::Spawn(proto.transform(), {1, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    // Copied by value, because the same component is read again after the reuse.
    glm::vec3 begin = first->gameObject().getComponent<Prop>()->BeginPosition;
    Tavrik::PoolUtils::Despawn(first);
    engine::Transform* again = Tavrik::PoolUtils::Spawn(proto.transform(), {50, 0, 0}, glm::quat(1, 0, 0, 0));
    // The comparison of start values only means something if the pool returns the same object.
    ASSERT_EQ(again, first);
    expectVec(again->position(), {50, 0, 0});
    expectVec(again->gameObject().getComponent<Prop>()->BeginPosition, begin);
}

}  // namespace
