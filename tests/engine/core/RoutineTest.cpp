/*
 * Runs coroutines on a test engine and counts how far they get as game time passes. Some are
 * started through a component and end with its object's activity; others go straight to the
 * scheduler and are held by handle. The counters are locals passed by reference, so they must
 * outlive the routines' last step. The times asked for mostly end a little past a tick, which
 * keeps the expected counts clear of rounding in the frame steps.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace {

using engine::Routine;
using engine::WaitSeconds;

// Has no end of its own: it runs until it is stopped from outside. The wait comes first, so the
// counter is still 0 after the start.
Routine countEvery(float seconds, int& counter) {
    while (true) {
        co_await WaitSeconds{seconds};
        ++counter;
    }
}

Routine once(float seconds, int& counter) {
    co_await WaitSeconds{seconds};
    ++counter;
}

// The stage doubles as the counter of the inner routine: 1 is set here, once() raises it to 2, and
// 10 marks the end.
Routine nested(int& stage) {
    stage = 1;
    co_await once(0.5f, stage);  // stage 2 after 0.5 s
    co_await WaitSeconds{0.5f};
    stage = 10;
}

struct Host : engine::Component {};

TEST(RoutineTest, WaitsInGameTimeAndStopsWithTimeScaleZero) {
    testing_support::TestEngine t;
    auto& host = t.scene().createObject("H").addComponent<Host>();
    int n = 0;
    host.startRoutine("tick", countEvery(1.0f, n));
    t.seconds(3.05f);
    EXPECT_EQ(n, 3);
    t.engine.time().setTimeScale(0.0f);
    t.seconds(5.0f);
    EXPECT_EQ(n, 3);
    // Game time stood at 3.05 s through the pause. One more second at double speed brings it to
    // 5.05 s, which adds the ticks at 4 and 5.
    t.engine.time().setTimeScale(2.0f);
    t.seconds(1.0f);
    EXPECT_EQ(n, 5);
}

TEST(RoutineTest, StopByNameAndOnDeactivationOrDestruction) {
    testing_support::TestEngine t;
    auto& obj = t.scene().createObject("H");
    auto& host = obj.addComponent<Host>();
    int a = 0, b = 0;
    host.startRoutine("a", countEvery(0.1f, a));
    host.startRoutine("b", countEvery(0.1f, b));
    t.seconds(0.35f);
    host.stopRoutine("a");
    EXPECT_FALSE(host.isRoutineRunning("a"));
    EXPECT_TRUE(host.isRoutineRunning("b"));
    int aStopped = a;
    t.seconds(0.3f);
    EXPECT_EQ(a, aStopped);
    EXPECT_GT(b, aStopped);

    obj.setActive(false);
    EXPECT_FALSE(host.isRoutineRunning("b")) << "deactivation stops every routine of the object";
    int bStopped = b;
    // Activating the object again does not bring back the routines that its deactivation stopped.
    obj.setActive(true);
    t.seconds(0.5f);
    EXPECT_EQ(b, bStopped);

    int c = 0;
    obj.setActive(false);
    EXPECT_EQ(host.startRoutine("inactive", countEvery(0.1f, c)), 0u) << "cannot start on an inactive object";
    obj.setActive(true);
    host.startRoutine("c", countEvery(0.1f, c));
    obj.destroy();
    // The destroy is deferred, so a frame must pass before the count can be expected to be 0.
    t.frames(1);
    EXPECT_EQ(t.engine.routines().count(), 0u);
}

TEST(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    testing_support::TestEngine t;
    auto& host = t.scene().createObject("H").addComponent<Host>();
    int stage = 0;
    host.startRoutine(nested(stage));
    EXPECT_EQ(stage, 1) << "a routine runs at once up to its first wait";
    t.seconds(0.55f);
    EXPECT_EQ(stage, 2);
    // The outer wait begins only when the inner routine has ended at about 0.5 s, so the last
    // stage comes at about 1 s; 1.05 s have now passed.
    t.seconds(0.5f);
    EXPECT_EQ(stage, 10);
}

TEST(RoutineTest, SchedulerHandlesKillOneOrAllAndSurviveSceneChanges) {
    testing_support::TestEngine t;
    auto& s = t.engine.scheduler();
    int a = 0, b = 0, c = 0;
    // These routines belong to no component, so the scene change below does not end them; only
    // their own end or a kill does.
    auto ha = s.start(countEvery(0.1f, a));
    auto hb = s.start(countEvery(0.1f, b));
    auto hc = s.start(once(0.05f, c));
    t.seconds(0.25f);
    EXPECT_FALSE(s.isRunning(hc)) << "a finished routine ends on its own";
    EXPECT_EQ(c, 1);
    s.kill(ha);
    EXPECT_FALSE(s.isRunning(ha));
    EXPECT_TRUE(s.isRunning(hb));
    t.engine.loadScene("Elsewhere");
    t.seconds(0.2f);
    EXPECT_TRUE(s.isRunning(hb));
    s.killAll();
    EXPECT_FALSE(s.isRunning(hb));
}

// Stops by handle, by owner and from inside a routine each end exactly the routines meant, among many.
TEST(RoutineTest, StopsEndOnlyTheirOwnRoutinesAmongMany) {
    testing_support::TestEngine t;
    auto& s = t.engine.scheduler();
    auto& hostA = t.scene().createObject("A").addComponent<Host>();
    auto& hostB = t.scene().createObject("B").addComponent<Host>();
    int counts[6] = {};
    std::vector<engine::Scheduler::Handle> handles;
    for (int i = 0; i < 6; ++i) handles.push_back(s.start(countEvery(0.1f, counts[i])));
    int a = 0, b = 0;
    hostA.startRoutine(countEvery(0.1f, a));
    hostB.startRoutine(countEvery(0.1f, b));
    // Ends itself from inside its own step, while the runner is stepping it.
    int self = 0;
    // Declared before the start so that the routine can refer to it. It is assigned when start
    // returns, well before the routine first reads it after its second wait.
    engine::Scheduler::Handle selfHandle;
    // Everything is passed as a parameter and not captured: the coroutine keeps its parameters,
    // while the lambda object is gone at the end of this statement.
    selfHandle = s.start([](engine::Scheduler& runner, engine::Scheduler::Handle& me, int& n) -> Routine {
        for (;;) {
            co_await WaitSeconds{0.1f};
            if (++n == 2) runner.kill(me);
        }
    }(s, selfHandle, self));
    // Each routine has ticked once, at 0.1 s. Those stopped now must stay at 1, while the others
    // reach about six by 0.65 s.
    t.seconds(0.15f);
    s.kill(handles[2]);
    s.kill(handles[4]);
    hostA.gameObject().setActive(false);
    t.seconds(0.5f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.isRunning(handles[i]), i != 2 && i != 4) << "scheduled routine " << i;
    EXPECT_EQ(counts[2], 1);
    EXPECT_GT(counts[3], 3);
    EXPECT_EQ(a, 1) << "stopped with its object";
    EXPECT_GT(b, 3);
    // After the kill the routine still runs on to its next wait, but it is not resumed from there.
    EXPECT_EQ(self, 2);
    EXPECT_FALSE(s.isRunning(selfHandle));
    EXPECT_EQ(t.engine.routines().count(), 5u);  // four scheduled and host B's
}

TEST(RoutineTest, ExceptionInARoutineIsReportedAndEndsOnlyThatRoutine) {
    testing_support::TestEngine t;
    engine::LogCapture log;
    auto& host = t.scene().createObject("H").addComponent<Host>();
    auto failing = []() -> Routine {
        co_await WaitSeconds{0.1f};
        throw std::runtime_error("boom");
    };
    int n = 0;
    host.startRoutine("bad", failing());
    host.startRoutine("good", countEvery(0.1f, n));
    t.seconds(0.5f);
    EXPECT_TRUE(log.hasError("routine bad failed: boom"));
    // The fifth tick falls right at the end of the 0.5 s, where rounding can push it out, so four
    // are enough.
    EXPECT_GE(n, 4);
}

}  // namespace
