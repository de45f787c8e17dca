// Lookups by type answer as dynamic_cast would, for exact types, base types and types that are not
// components at all, however often and in whatever order they are asked.
#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

struct Body : engine::Component {};
struct Legs : Body {};
struct FastLegs final : Legs {};
struct Tail : engine::Component {};
struct Flier {
    virtual ~Flier() = default;
};
struct Wing : engine::Component, Flier {};

// What a plain walk with dynamic_cast finds.
template <class T>
std::vector<T*> expected(const engine::GameObject& o) {
    std::vector<T*> out;
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
}

template <class T>
void expectSameAsDynamicCast(const engine::GameObject& o) {
    std::vector<T*> all = expected<T>(o);
    EXPECT_EQ(o.getComponents<T>(), all) << typeid(T).name() << " on " << o.name();
    EXPECT_EQ(o.getComponent<T>(), all.empty() ? nullptr : all.front())
        << typeid(T).name() << " on " << o.name();
}

void expectAllLookups(const engine::GameObject& o) {
    expectSameAsDynamicCast<engine::Component>(o);
    expectSameAsDynamicCast<Body>(o);
    expectSameAsDynamicCast<Legs>(o);
    expectSameAsDynamicCast<FastLegs>(o);
    expectSameAsDynamicCast<Tail>(o);
    expectSameAsDynamicCast<Flier>(o);
    expectSameAsDynamicCast<Wing>(o);
}

TEST(ComponentLookup, AnswersAsDynamicCastForEveryTypeAskedTwice) {
    testing_support::TestEngine t;
    auto& beast = t.scene().createObject("Beast");
    beast.addComponent<Tail>();
    auto& fast = beast.addComponent<FastLegs>();
    beast.addComponent<Wing>();
    beast.addComponent<Legs>();
    auto& plain = t.scene().createObject("Plain");
    plain.addComponent<Body>();
    plain.addComponent<Wing>();
    auto& bare = t.scene().createObject("Bare");

    // The first round fills what is remembered, the second reads it; Plain and Bare are asked after
    // Beast so they meet remembered answers for types they share with it.
    for (int round = 0; round < 2; ++round)
        for (auto* o : {&beast, &plain, &bare}) expectAllLookups(*o);
    EXPECT_EQ(beast.getComponent<Legs>(), &fast) << "the first in the object's order";
    EXPECT_NE(plain.getComponent<Flier>(), nullptr);

    // A component marked for destruction is no longer found, before and after the sweep.
    t.scene().destroy(fast);
    expectAllLookups(beast);
    t.frames(1);
    expectAllLookups(beast);
    EXPECT_EQ(t.scene().findObjectsOfType<Body>(),
              (std::vector<Body*>{beast.getComponent<Legs>(), plain.getComponent<Body>()}));
    EXPECT_EQ(t.scene().findObjectsOfType<Flier>().size(), 2u);
}

}  // namespace
