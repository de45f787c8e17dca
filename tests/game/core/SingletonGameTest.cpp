/*
 * Checks that `Instance()` hands back an active component already in the scene, and otherwise
 * makes an object named after the class to carry one. Each test builds its own TestEngine before
 * asking, because the lookup works on that engine's current scene. The answer is cached between
 * calls, so one test also loads scenes to show that a destroyed object is not handed out again.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/SingletonGame.h"
#include "engine/core/Engine.h"
#include "match/hud/UiManager.h"

namespace Tavrik {
// A framework class: its made object carries the namespace, joined with ".".
class ProbeSound : public SingletonGame<ProbeSound> {
public:
    // Not zero, so reading 7 back shows that the made component ran its member initialisers.
    int Volume = 7;
};
}  // namespace Tavrik

namespace {

TEST(SingletonGameTest, MakesANamedObjectWithAFreshComponentWhenTheSceneHasNone) {
    testing_support::TestEngine t;
    UiManager& ui = UiManager::Instance();
    EXPECT_EQ(ui.gameObject().name(), "(singleton) UiManager");
    EXPECT_FALSE(ui.ButtonPause);
    EXPECT_TRUE(ui.HideList.empty());
    EXPECT_EQ(&UiManager::Instance(), &ui) << "the second ask reuses the cached one";
    EXPECT_EQ(t.scene().findObjectsOfType<UiManager>().size(), 1u);

    Tavrik::ProbeSound& sound = Tavrik::ProbeSound::Instance();
    EXPECT_EQ(sound.gameObject().name(), "(singleton) Tavrik.ProbeSound");
    EXPECT_EQ(sound.Volume, 7);
}

TEST(SingletonGameTest, FindsTheSceneObjectAndLooksAgainAfterASceneChange) {
    testing_support::TestEngine t;
    engine::GameObject* built = nullptr;
    t.engine.registerScene("Match", [&](engine::Scene& s) {
        built = &s.createObject("Hud");
        built->addComponent<UiManager>();
    });
    // The Ref turns false once its target is destroyed, so it can still be asked after the load,
    // when a raw pointer would dangle.
    engine::Ref<UiManager> made(&UiManager::Instance());  // none in the start scene: one is made
    ASSERT_TRUE(made);
    t.engine.loadScene("Match");
    EXPECT_FALSE(made) << "the made object went with its scene";
    UiManager& first = UiManager::Instance();
    EXPECT_EQ(&first.gameObject(), built);

    // The builder runs again and overwrites `built`, so the comparison below is with the newest
    // Hud.
    t.engine.loadScene("Match");  // the old object is destroyed with its scene
    UiManager& second = UiManager::Instance();
    EXPECT_EQ(&second.gameObject(), built) << "the new scene's own object, not a made one";
    EXPECT_EQ(second.gameObject().name(), "Hud");
    EXPECT_EQ(t.scene().findObjectsOfType<UiManager>().size(), 1u);
}

TEST(SingletonGameTest, IgnoresInactiveObjects) {
    testing_support::TestEngine t;
    auto& hidden = t.scene().createObject("Hidden");
    hidden.addComponent<UiManager>();
    hidden.setActive(false);
    UiManager& ui = UiManager::Instance();
    EXPECT_NE(&ui.gameObject(), &hidden);
    EXPECT_EQ(ui.gameObject().name(), "(singleton) UiManager");
}

TEST(SingletonGameTest, LeavesDuplicatesAlone) {
    testing_support::TestEngine t;
    auto& a = t.scene().createObject("A");
    auto& b = t.scene().createObject("B");
    a.addComponent<UiManager>();
    b.addComponent<UiManager>();
    UiManager& ui = UiManager::Instance();
    // Either object will do: the order of the search is left open, but a later ask must keep to
    // the same one.
    EXPECT_TRUE(&ui.gameObject() == &a || &ui.gameObject() == &b);
    // Lets two frames pass so that a removal put off to a later frame would show in the count.
    t.frames(2);
    EXPECT_EQ(t.scene().findObjectsOfType<UiManager>().size(), 2u) << "neither destroyed nor a third made";
    EXPECT_EQ(t.scene().find("(singleton) UiManager"), nullptr);
    EXPECT_EQ(&UiManager::Instance(), &ui);
}

}  // namespace
