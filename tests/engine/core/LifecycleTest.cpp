/*
 * Drives small scenes frame by frame with components that append their hook calls to the shared
 * list g_calls, and compares that list with the expected order. Adding a component to an active
 * object calls create and enable at once, while start and the updates wait for a frame and
 * destruction waits for its end, so tests clear the list between steps and run frames to see the
 * rest. The fixture clears it before a test too, since the list outlives the engine. References,
 * lookups, scene loads, transforms and the log are checked mainly by their state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    std::string label = "r";
    void onCreate() override { g_calls.push_back(label + ".create"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void onStart() override { g_calls.push_back(label + ".start"); }
    void onUpdate() override { g_calls.push_back(label + ".update"); }
    void onLateUpdate() override { g_calls.push_back(label + ".late"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    testing_support::TestEngine t;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    auto& obj = t.scene().createObject("A");
    obj.addComponent<Recorder>().label = "a";
    // The label is set after addComponent returned, so the first hooks carry the default label.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable"}));
    g_calls.clear();
    // Two frames show that start comes once, ahead of the first update, and that a late update
    // follows the update in each frame.
    t.frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.update", "a.late", "a.update", "a.late"}));
    g_calls.clear();
    obj.destroy();
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // An object marked for destruction still gets its update and late update in this frame;
    // disable and destroy come when it ends.
    t.frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForCreationUntilActivated) {
    auto& parent = t.scene().createObject("Parent");
    parent.setActive(false);
    // The child's own flag stays on, yet it counts as inactive through its parent, so even create
    // is held back.
    auto& child = t.scene().createObject("Child", &parent.transform());
    child.addComponent<Recorder>().label = "c";
    t.frames(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    t.frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.create", "c.enable", "c.start", "c.update", "c.late"}));
    g_calls.clear();
    parent.setActive(false);
    // No frame has run: switching the parent calls disable on the child at once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable"}));
    g_calls.clear();
    parent.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable"})) << "created and started only once";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrames) {
    auto& obj = t.scene().createObject("A");
    auto& r = obj.addComponent<Recorder>();
    r.setEnabled(false);
    // Drops the create, enable and disable calls made so far. start has not run yet, so it is
    // still due after the component is switched on again.
    g_calls.clear();
    t.frames(1);
    EXPECT_TRUE(g_calls.empty());
    r.setEnabled(true);
    t.frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, RefsReadNoneOnceTheTargetIsDestroyed) {
    auto& obj = t.scene().createObject("A");
    auto& r = obj.addComponent<Recorder>();
    // Refs to the object, to a component and to its transform are tried, since all three go with
    // the object.
    engine::Ref<engine::GameObject> objRef(&obj);
    engine::Ref<Recorder> compRef(&r);
    engine::Ref<engine::Transform> trRef(&obj.transform());
    obj.destroy();
    EXPECT_TRUE(objRef) << "still there until the end of the frame";
    t.frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(trRef);
    // A new object in the recycled slot is not mistaken for the old one.
    auto& other = t.scene().createObject("B");
    EXPECT_FALSE(objRef);
    EXPECT_EQ(engine::Ref<engine::GameObject>(&other).get(), &other);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDelayedDestroyWaitsInGameTime) {
    auto& parent = t.scene().createObject("P");
    auto& child = t.scene().createObject("C", &parent.transform());
    engine::Ref<engine::GameObject> childRef(&child);
    // The delay counts game time: 0.5 s, then 2 s at scale 0 that add nothing, then 0.6 s make 1.1
    // s, past the 1 s asked for.
    t.scene().destroy(parent, 1.0f);
    t.seconds(0.5f);
    EXPECT_TRUE(childRef);
    t.engine.time().setTimeScale(0.0f);
    t.seconds(2.0f);
    EXPECT_TRUE(childRef) << "paused game time does not run the delay";
    t.engine.time().setTimeScale(1.0f);
    t.seconds(0.6f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(t.scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, FindByNameTagAndTypeSeesActiveObjectsOnly) {
    auto& a = t.scene().createObject("Hero");
    a.setTag("Player");
    a.addComponent<Recorder>();
    auto& b = t.scene().createObject("Ghost");
    b.setTag("Player");
    b.addComponent<Recorder>();
    b.setActive(false);
    auto& arm = t.scene().createObject("Arm", &a.transform());
    EXPECT_EQ(t.scene().find("Hero"), &a);
    EXPECT_EQ(t.scene().find("Ghost"), nullptr);
    EXPECT_EQ(t.scene().find("Hero/Arm"), &arm);
    EXPECT_EQ(t.scene().findAllWithTag("Player"), std::vector<engine::GameObject*>{&a});
    EXPECT_EQ(t.scene().findObjectsOfType<Recorder>().size(), 1u);
    // The true argument brings in inactive objects, here Ghost's Recorder.
    EXPECT_EQ(t.scene().findObjectsOfType<Recorder>(true).size(), 2u);
}

// Lookups by type are remembered between frames: they must follow components that come and go,
// keep creation order and find subclasses.
TEST_F(LifecycleTest, FindByTypeFollowsComponentsThatComeAndGo) {
    // A subclass, found under both its own type and Recorder.
    struct Special : Recorder {};
    engine::Scene& s = t.scene();
    // Asked before a Recorder exists, so a remembered empty answer must give way once one is
    // added.
    EXPECT_EQ(s.findObjectOfType<Recorder>(), nullptr);
    auto& first = s.createObject("First").addComponent<Recorder>();
    EXPECT_EQ(s.findObjectOfType<Recorder>(), &first);
    auto& special = s.createObject("Second").addComponent<Special>();
    auto& third = s.createObject("Third").addComponent<Recorder>();
    EXPECT_EQ(s.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first, &special, &third}));
    EXPECT_EQ(s.findObjectsOfType<Special>(), std::vector<Special*>{&special});
    first.gameObject().destroy();
    t.frames(1);
    EXPECT_EQ(s.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{&special, &third}));
    s.destroy(special);
    t.frames(1);
    EXPECT_TRUE(s.findObjectsOfType<Special>().empty());
    auto& late = s.createObject("Late").addComponent<Special>();
    EXPECT_EQ(s.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{&third, &late}));
}

TEST_F(LifecycleTest, LoadingASceneReplacesEveryObjectAtTheEndOfTheFrame) {
    t.engine.registerScene("Next", [](engine::Scene& s) { s.createObject("Fresh"); });
    auto& old = t.scene().createObject("Old");
    old.addComponent<Recorder>().label = "old";
    engine::Ref<engine::GameObject> oldRef(&old);
    struct Loader : engine::Component {
        void onUpdate() override {
            engine().loadScene("Next");
            stillHere = scene().find("Old") != nullptr;
        }
        bool stillHere = false;
    };
    auto& loader = t.scene().createObject("Loader").addComponent<Loader>();
    t.frames(1);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(t.scene().name(), "Next");
    ASSERT_NE(t.scene().find("Fresh"), nullptr);
    EXPECT_EQ(t.scene().find("Old"), nullptr);
    (void)loader;
    // The old objects go through their destroy hooks when the scene is replaced.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "old.destroy"), g_calls.end());
}

TEST(TransformTest, HierarchyKeepsWorldValuesAndSiblingOrder) {
    testing_support::TestEngine t;
    auto& parent = t.scene().createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    parent.transform().setLocalEulerAngles({0, 90, 0});
    auto& a = t.scene().createObject("A");
    a.transform().setPosition({10, 0, 5});
    a.transform().setParent(&parent.transform());
    EXPECT_NEAR(glm::distance(a.transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    // World distance to the parent is 5, and the parent's scale of 2 makes that 2.5 in local
    // units; the turn does not change the length.
    EXPECT_NEAR(glm::length(a.transform().localPosition()), 2.5f, 1e-4f);
    auto& b = t.scene().createObject("B", &parent.transform());
    auto& c = t.scene().createObject("C", &parent.transform());
    // Children were added as A, B, C. Moving C to the front gives C, A, B; moving A to the end
    // gives C, B, A, which leaves B at index 1.
    c.transform().setAsFirstSibling();
    EXPECT_EQ(parent.transform().child(0), &c.transform());
    a.transform().setAsLastSibling();
    EXPECT_EQ(parent.transform().child(2), &a.transform());
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    // Forward of a body turned 90 degrees about Y points along +X.
    EXPECT_NEAR(parent.transform().forward().x, 1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST(LogTest, LinesGoToTheFileAndToSinks) {
    testing_support::TempDir dir;
    const std::string file = dir.str() + "/chompcity.log";
    engine::Log::setFile(file);
    {
        // A sink for the lines logged in this block; the same lines must reach the file as well.
        engine::LogCapture capture;
        // The parts are joined as they stand, without added spaces: this gives "level 3 loaded".
        engine::log("level ", 3, " loaded");
        engine::logError("template ", "Level_3", " missing");
        EXPECT_TRUE(capture.hasError("template Level_3 missing"));
        EXPECT_NE(capture.infos().find("level 3 loaded"), std::string::npos);
    }
    engine::Log::setFile("");
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("level 3 loaded"), std::string::npos);
    EXPECT_NE(all.find("error: template Level_3 missing"), std::string::npos);
}

}  // namespace

namespace {

// Counts its own frames only; its late hook is Component's own.
class UpdateOnly : public engine::Component {
public:
    std::string label;
    void onUpdate() override { g_calls.push_back(label); }
};

TEST_F(LifecycleTest, PerFrameHooksKeepTheirOrderAcrossDroppedAndDestroyedComponents) {
    auto& a = t.scene().createObject("A");
    a.addComponent<UpdateOnly>().label = "a";
    a.addComponent<engine::Component>();  // no hooks at all: dropped after its first frame
    auto& b = t.scene().createObject("B");
    b.addComponent<UpdateOnly>().label = "b";
    auto& c = t.scene().createObject("C");
    c.addComponent<Recorder>().label = "c";
    // Gets the start call and the removal of the hookless component out of the way, so the two
    // frames compared below are ordinary ones.
    t.frames(1);
    g_calls.clear();
    t.frames(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a", "b", "c.update", "c.late", "a", "b", "c.update", "c.late"}));

    t.scene().destroy(b);
    g_calls.clear();
    t.frames(1);  // the destroy is swept at the end of this frame
    g_calls.clear();
    auto& d = t.scene().createObject("D");
    d.addComponent<UpdateOnly>().label = "d";
    t.frames(2);
    // d's update falls between c's update and c's late update: late hooks wait until the updates
    // of the frame are done.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a", "c.update", "d", "c.late", "a", "c.update", "d", "c.late"}))
        << "a new component runs after the older ones";
}

// Runs something of the test's from its own update.
class Switcher : public engine::Component {
public:
    std::function<void()> act;
    void onUpdate() override {
        g_calls.push_back("switch");
        // An empty std::function throws when called, and act is empty until a test sets it.
        if (act) act();
    }
};

TEST_F(LifecycleTest, PerFrameHooksFollowParkedObjectsAndSwitchesMadeDuringTheFrame) {
    // Created first, so its update runs ahead of the others: what act switches takes effect before
    // b and c have had their turn in the same frame.
    auto& s = t.scene().createObject("S").addComponent<Switcher>();
    t.scene().createObject("A").addComponent<UpdateOnly>().label = "a";
    auto& b = t.scene().createObject("B");
    b.addComponent<UpdateOnly>().label = "b";
    auto& c = t.scene().createObject("C").addComponent<UpdateOnly>();
    c.label = "c";
    t.frames(1);
    auto frame = [&] {
        // The list is cleared first and returned as a copy, so each comparison sees exactly one
        // frame.
        g_calls.clear();
        t.frames(1);
        return g_calls;
    };
    using Calls = std::vector<std::string>;

    b.setActive(false);  // parked, as a pool does
    EXPECT_EQ(frame(), (Calls{"switch", "a", "c"}));
    b.setActive(true);
    EXPECT_EQ(frame(), (Calls{"switch", "a", "b", "c"})) << "back in its old place";

    // act stays set until it is replaced, so the switch is made again on each frame.
    s.act = [&] { c.setEnabled(false); };
    EXPECT_EQ(frame(), (Calls{"switch", "a", "b"})) << "switched off before its turn";
    s.act = [&] { c.setEnabled(true); };
    EXPECT_EQ(frame(), (Calls{"switch", "a", "b", "c"})) << "switched on before its turn";
    s.act = [&] { b.setActive(false); };
    // Switching the object off in mid-frame works like switching off the component: b is skipped
    // in this same frame.
    EXPECT_EQ(frame(), (Calls{"switch", "a", "c"}));
}

}  // namespace
