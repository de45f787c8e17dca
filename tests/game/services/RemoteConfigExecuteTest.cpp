// The start-up of the backend services on a scripted remote configuration: the dependency check
// gating everything, analytics collection and messaging, and each way a fetch can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RemoteConfigTestStage.h"
#include "engine/services/ScriptedRemoteConfig.h"

namespace {

using engine::FetchFailureReason;
using engine::FetchTaskState;
using engine::LastFetchStatus;
using remote_test::GameRun;

class RemoteConfigExecuteTest : public remote_test::RemoteConfigStage {
protected:
    // Puts a scripted service in place of the desktop one. Call it before start(), so the service
    // is there when the start-up object is created. The returned pointer lets a test change the
    // script first and read the recorded calls afterwards.
    std::shared_ptr<engine::ScriptedRemoteConfig> install(GameRun& run) {
        auto remote = std::make_shared<engine::ScriptedRemoteConfig>(run.t.engine);
        remote->fetchedValues = {{"time_show_inter", "45"}, {"rate_level", "7"}};
        run.t.engine.setService<engine::RemoteConfigService>(remote);
        return remote;
    }
    // Starts and lets the dependency check and the fetch answer.
    void start(GameRun& run) {
        run.start();
        // One frame brings the answer of the dependency check and starts the fetch; the other two
        // let the fetch end and its values be applied. Fewer frames would let the checks run too
        // early.
        run.t.frames(3);
    }
    // Joins info and error lines before searching, so a test need not know at which level a line
    // was written.
    bool logged(const std::string& fragment) const {
        return (log.infos() + log.errors()).find(fragment) != std::string::npos;
    }

    engine::LogCapture log;
};

// Follows the good path to its end. The recorded calls fix the order: dependencies, fetch,
// activation, and then the keeping of each value.
TEST_F(RemoteConfigExecuteTest, AvailableServicesCollectRegisterFetchAndApply) {
    GameRun run;
    auto remote = install(run);
    // 9 differs both from the 5 that a start writes and from the fetched 7, so the 7 found at the
    // end can come only from the fetch.
    engine::Prefs::setInt("rate_level", 9);
    start(run);
    // Both values are accepted, so both are kept for later runs.
    EXPECT_EQ(remote->calls, (std::vector<std::string>{"checkAndFixDependencies", "fetch 0", "activate",
                                                       "keep time_show_inter", "keep rate_level"}));
    EXPECT_EQ(run.t.scene().findObjectOfType<RemoteConfigExecute>()->dependencyStatus,
              engine::DependencyStatus::Available);
    // This flag and RemoteData below are static and outlive a run's engine, which is why GameRun
    // calls Unload() both when it is built and when it is destroyed.
    EXPECT_TRUE(RemoteConfigExecute::isServicesInitialized);
    EXPECT_TRUE(run.analytics->collectionEnabled);
    EXPECT_TRUE(logged("Enabling data collection."));
    EXPECT_TRUE(logged("Scripted Messaging Initialized"));
    EXPECT_TRUE(logged("Fetching data..."));
    EXPECT_TRUE(run.messaging->registered());
    EXPECT_EQ(engine::Prefs::getString(engine::DesktopMessaging::kTokenKey), run.messaging->token());
    EXPECT_EQ(run.capping().Time, 45);
    EXPECT_EQ(engine::Prefs::getInt("rate_level"), 7);
    EXPECT_EQ(RemoteConfigExecute::RemoteData->RateLevel, 7);
}

TEST_F(RemoteConfigExecuteTest, UnusableDependenciesLeaveEverythingOffForTheRun) {
    GameRun run;
    auto remote = install(run);
    remote->dependency = engine::DependencyStatus::UnavailableMissing;
    engine::Prefs::setInt("rate_level", 9);
    start(run);
    EXPECT_TRUE(log.hasError("Could not resolve all Scripted dependencies: UnavailableMissing"));
    // The check is the single recorded call, so not even a fetch was attempted.
    EXPECT_EQ(remote->calls, std::vector<std::string>{"checkAndFixDependencies"});
    EXPECT_FALSE(RemoteConfigExecute::isServicesInitialized);
    EXPECT_FALSE(run.analytics->collectionEnabled);
    EXPECT_FALSE(run.messaging->registered());
    // 30 is the time GameRun::start() places in the scene, so the capping was left untouched.
    EXPECT_EQ(run.capping().Time, 30);
    EXPECT_EQ(engine::Prefs::getInt("rate_level"), 5) << "every start resets the stored rating level";
}

// One scripted end of a fetch together with the log lines and the capping time that must follow
// from it.
struct Ending {
    const char* name;
    FetchTaskState task;
    engine::FetchInfo info;
    // Whether the script claims to hold values of an earlier run. The values themselves are set
    // for all rows, so this flag alone decides if they may be used.
    bool earlierValues;
    std::vector<std::string> lines;
    int cappingTime;
};

// Cancelled and throttled fetches stay at 30 although earlier values exist. The 40 is applied in
// the last row, where a plain error meets earlier values.
TEST_F(RemoteConfigExecuteTest, EachEndOfTheFetchIsLoggedAndOnlySuccessOrAnEarlierRunApplies) {
    // The same time point goes into the script and, formatted, into the expected line, so the test
    // holds in whatever time zone it runs.
    const auto later = std::chrono::system_clock::now() + std::chrono::hours(1);
    const std::vector<Ending> endings = {
        {"cancelled",
         FetchTaskState::Canceled,
         {LastFetchStatus::Failure, FetchFailureReason::None, {}, {}, {}},
         true,
         {"Fetch canceled."},
         30},
        {"throttled",
         FetchTaskState::Faulted,
         {LastFetchStatus::Failure, FetchFailureReason::Throttled, {}, later, {}},
         true,
         {"Fetch encountered an error.", "Fetch throttled until " + engine::formatLocalTime(later)},
         30},
        {"still pending",
         FetchTaskState::Completed,
         {LastFetchStatus::Pending, FetchFailureReason::None, {}, {}, {}},
         false,
         {"Fetch completed successfully!", "Latest Fetch call still pending."},
         30},
        {"failed, nothing earlier",
         FetchTaskState::Faulted,
         {LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}, {}},
         false,
         {"Fetch failed for unknown reason"},
         30},
        {"failed, values of an earlier run",
         FetchTaskState::Faulted,
         {LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}, {}},
         true,
         {"Using the remote values of an earlier run.", "TIME SHOW INTER: 40"},
         40},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        GameRun run;
        auto remote = install(run);
        remote->fetchTask = e.task;
        remote->fetchInfo = e.info;
        remote->earlier = e.earlierValues;
        remote->values = {{"time_show_inter", "40"}};  // what an earlier run activated
        start(run);
        for (const std::string& line : e.lines) EXPECT_TRUE(logged(line)) << line << "\n" << log.infos();
        // Zero in the last row too: values of an earlier run are used without a new activation.
        EXPECT_EQ(std::count(remote->calls.begin(), remote->calls.end(), "activate"), 0);
        EXPECT_EQ(run.capping().Time, e.cappingTime);
        // The scripted values carry no rating level, so the 5 written at the start stays even
        // where the 40 is applied.
        EXPECT_EQ(engine::Prefs::getInt("rate_level"), 5);
    }
}

// Unloads the scene holding the start-up object between the start of the fetch and its answer.
// Handling the result must therefore not depend on that object being alive.
TEST_F(RemoteConfigExecuteTest, TheResultIsAppliedAlsoWhenTheSplashHasGone) {
    GameRun run;
    auto remote = install(run);
    run.start();
    run.t.frames(1);  // the dependency check answers, the fetch starts
    // The new scene is empty and has no ad capping, so the result is looked for in the store and
    // in the static data instead.
    run.t.engine.registerScene("Menu", [](engine::Scene&) {});
    run.t.engine.loadScene("Menu");
    run.t.frames(2);
    EXPECT_EQ(engine::Prefs::getInt("rate_level"), 7);
    EXPECT_EQ(RemoteConfigExecute::RemoteData->TimeShowInter, 45);
}

}  // namespace
