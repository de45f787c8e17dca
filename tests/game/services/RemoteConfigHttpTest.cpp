// Remote configuration against a local HTTP server: what reaches the ad capping and the store for
// good values, wrong types, values out of range, a malformed file, a server too slow for the
// timeout and no server at all; and the last good values carried into a start without network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "RemoteConfigTestStage.h"
#include "data/GameSave.h"

namespace {

using remote_test::GameRun;
using testing_support::ScriptedHttpServer;

// Makes real requests, and the fetch runs on a worker thread. The tests therefore wait for a log
// line instead of counting frames as the scripted ones do.
class RemoteConfigHttpTest : public remote_test::RemoteConfigStage {
protected:
    // One start of the game against `url`; returns when the fetch's end has been handled.
    void startAgainst(GameRun& run, const std::string& url, int timeoutMs = 2000) {
        engine::DesktopRemoteConfig::Settings settings;
        settings.url = url;
        settings.connectTimeout = std::chrono::milliseconds(timeoutMs);
        settings.readTimeout = std::chrono::milliseconds(timeoutMs);
        // Set before run.start(), so that the start-up object finds this service and not one from
        // an earlier start.
        run.t.engine.setService<engine::RemoteConfigService>(
            std::make_shared<engine::DesktopRemoteConfig>(run.t.engine, settings));
        // Must come before run.start(): with the lines of an earlier start still captured,
        // fetchEnded() would be true at once and the test would look at values that have not
        // arrived.
        log.emplace();  // this start's lines only
        run.start();
        // runUntil() gives up after 3000 frames with a sleep of 2 ms each, so after six seconds at
        // the least, which is well beyond the default timeout of 2000 ms.
        ASSERT_TRUE(run.runUntil([&] { return fetchEnded(); })) << log->infos() << log->errors();
        run.t.frames(1);
    }
    // Recognises the end of a fetch by its log line, as an error or as a completed task. A
    // cancelled fetch writes a different line and would run into the limit of the wait.
    bool fetchEnded() const {
        const std::string& lines = log->infos();
        return lines.find("Fetch encountered an error.") != std::string::npos ||
               lines.find("Fetch completed successfully!") != std::string::npos;
    }
    bool logged(const std::string& fragment) const {
        return (log->infos() + log->errors()).find(fragment) != std::string::npos;
    }

    // A member of the fixture, so it outlives the runs, which are locals of the tests, and can
    // still answer while a run is being taken down.
    ScriptedHttpServer server;
    // Empty until startAgainst() fills it. fetchEnded() and logged() dereference it, so they may
    // be called only once a start has begun.
    std::optional<engine::LogCapture> log;
};

// One answer of the server and what the game must make of it.
struct Case {
    const char* name;
    // Body, then optionally the status and a delay before answering, as the rows for the missing
    // file and the slow server show.
    ScriptedHttpServer::Answer answer;
    int timeoutMs;
    int cappingTime;                 // what the ad capping ends with (30: untouched)
    int rateLevel;                   // what "rate_level" holds
    std::vector<const char*> lines;  // fragments of the log
};

// The rows pin down how the two values depend on each other. A bad time also blocks the level:
// "soon" with 7 ends as 30 and 5. A bad level does not undo the time: 45 with 0 ends as 45 and 5.
// A value of the wrong type counts as absent instead, so true with 7 ends as 30 and 7.
TEST_F(RemoteConfigHttpTest, WhatEachFileBringsToTheCappingAndTheStore) {
    // 70 * 1024 is 71680 blanks, more than the 65536 bytes allowed. The file around them is well
    // formed and holds a good 45, so its size is the one reason to refuse it.
    const std::string big(70 * 1024, ' ');
    // An expected 30 and 5 mean that nothing was applied: 30 is the capping's placed time and 5 is
    // the level a start writes to the store.
    const std::vector<Case> cases = {
        {"good values",
         {R"({"time_show_inter": 45, "rate_level": 7})"},
         2000,
         45,
         7,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time ",
          "TIME SHOW INTER: 45", "RATE: 7"}},
        {"numbers as text",
         {R"({"time_show_inter": "45", "rate_level": " 7 "})"},
         2000,
         45,
         7,
         {"RATE:  7 "}},
        {"a value of the wrong type",
         {R"({"time_show_inter": true, "rate_level": 7})"},
         2000,
         30,
         7,
         {"'time_show_inter' holds a boolean", "RATE: 7"}},
        {"a text that is no number",
         {R"({"time_show_inter": "soon", "rate_level": 7})"},
         2000,
         30,
         5,
         {"TIME SHOW INTER: soon", "Error: time_show_inter 'soon' is not a whole number"}},
        {"a fraction", {R"({"time_show_inter": 4.5, "rate_level": 7})"}, 2000, 30, 5, {"Error: "}},
        {"a capping time out of range",
         {R"({"time_show_inter": 5000, "rate_level": 7})"},
         2000,
         30,
         5,
         {"Error: time_show_inter 5000 is outside 0..600"}},
        {"a rating level out of range",
         {R"({"time_show_inter": 45, "rate_level": 0})"},
         2000,
         45,
         5,
         {"Error: rate_level 0 is outside 1..70"}},
        {"a number too big for an int",
         {R"({"time_show_inter": 99999999999})"},
         2000,
         30,
         5,
         {"is outside 0..600"}},
        {"both keys absent", {R"({"other": 1})"}, 2000, 30, 5, {"Remote data loaded and ready"}},
        {"a malformed file",
         {R"({"time_show_inter": 45,)"},
         2000,
         30,
         5,
         {"Fetch encountered an error.", "not a remote configuration"}},
        {"a list, not an object", {R"([45, 7])"}, 2000, 30, 5, {"it holds a list, not an object"}},
        {"a file past the size cap",
         {R"({"time_show_inter": 45, "pad": ")" + big + R"("})"},
         2000,
         30,
         5,
         {"larger than 65536 bytes"}},
        {"a missing file", {"", 404}, 2000, 30, 5, {"HTTP status 404"}},
        {"a server slower than the timeout",
         {R"({"time_show_inter": 45})", 200, std::chrono::milliseconds(1500)},
         200,
         30,
         5,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/remote.json", c.answer);
        {
            // The inner block ends the run before its kept values are removed from the store
            // below.
            GameRun run;
            startAgainst(run, server.url("/remote.json"), c.timeoutMs);
            EXPECT_EQ(run.capping().Time, c.cappingTime);
            EXPECT_EQ(engine::Prefs::getInt("rate_level"), c.rateLevel);
            for (const char* line : c.lines)
                EXPECT_TRUE(logged(line)) << line << "\n" << log->infos() << log->errors();
        }
        // Each case starts from a store without earlier values.
        engine::Prefs::store()->remove(engine::DesktopRemoteConfig::kValuesKey);
    }
}

TEST_F(RemoteConfigHttpTest, BothKeysEmptyLogNothingAfterTheLoadLine) {
    server.answer("/remote.json", {R"({"time_show_inter": "", "rate_level": ""})"});
    GameRun run;
    startAgainst(run, server.url("/remote.json"));
    const std::string lines = log->infos();
    const auto loaded = lines.find("Remote data loaded and ready");
    ASSERT_NE(loaded, std::string::npos);
    // The line break closing the load line must be the last character of the log, so nothing was
    // written after it. Without a line break, npos + 1 wraps to 0, which cannot equal the size of
    // a log that has text, and the check fails.
    EXPECT_EQ(lines.find('\n', loaded) + 1, lines.size()) << lines;
    EXPECT_EQ(run.capping().Time, 30);
    EXPECT_EQ(engine::Prefs::getInt("rate_level"), 5);
}

// Tries a port on which nobody listens and then no address at all. Both must end as an ordinary
// failed fetch and not leave the start waiting.
TEST_F(RemoteConfigHttpTest, NoServerOrNoAddressFailsAndKeepsTheDefaults) {
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/remote.json",
          std::string()}) {
        SCOPED_TRACE(url);
        GameRun run;
        startAgainst(run, url);
        EXPECT_TRUE(logged("Fetch encountered an error."));
        EXPECT_TRUE(logged("Fetch failed for unknown reason"));
        // The fixture starts from a fresh store and neither address delivers values, so there is
        // nothing to fall back on.
        EXPECT_FALSE(logged("Using the remote values of an earlier run."));
        EXPECT_EQ(run.capping().Time, 30);
        EXPECT_EQ(engine::Prefs::getInt("rate_level"), 5);
    }
}

// Several runs share one store, as successive starts of the program do. The first keeps 45 and 7,
// and the later ones must find them there.
TEST_F(RemoteConfigHttpTest, AStartWithoutNetworkUsesTheLastGoodValues) {
    server.answer("/remote.json", {R"({"time_show_inter": 45, "rate_level": 7})"});
    {
        GameRun first;
        startAgainst(first, server.url("/remote.json"));
    }
    // A bad file does not replace the good values kept from the first start.
    server.answer("/remote.json", {"{broken"});
    // Two different failures, a server with a broken file and no server at all, must lead to the
    // same fallback.
    for (const std::string& url :
         {server.url("/remote.json"),
          "http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/x"}) {
        SCOPED_TRACE(url);
        GameRun later;
        engine::Prefs::setInt("rate_level", 9);  // every start resets it to 5 before the fetch
        startAgainst(later, url);
        EXPECT_TRUE(logged("Using the remote values of an earlier run."));
        // The capping of this run was placed with 30, so the 45 can only be the value kept by the
        // first start.
        EXPECT_EQ(later.capping().Time, 45);
        EXPECT_EQ(engine::Prefs::getInt("rate_level"), 7);
    }
}

// A fetch whose values the game refuses (or leaves out) never replaces the values kept from a good
// one: the next start without network still plays them.
TEST_F(RemoteConfigHttpTest, ARefusedFetchLeavesTheKeptValuesForTheNextStart) {
    // A file fetched after a good one, and what the capping and the store show during that same
    // run.
    struct Refused {
        const char* name;
        const char* file;
        int cappingThatRun;  // 30: nothing applied that run
        int rateThatRun;
    };
    // Refused and absent values differ. 9999 is refused, so that run shows 30 and 5 and the 8
    // beside it is not applied either. Values of the wrong type or missing keys leave the kept 45
    // and 7 in force. In the last row the 50 is accepted before the 0 is refused, giving 50 and 5.
    const Refused cases[] = {
        {"a capping time out of range", R"({"time_show_inter": 9999, "rate_level": 8})", 30, 5},
        {"values of the wrong type", R"({"time_show_inter": true, "rate_level": [8]})", 45, 7},
        {"an empty file", "{}", 45, 7},
        {"a rating level out of range", R"({"time_show_inter": 50, "rate_level": 0})", 50, 5},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the row before has kept; the good run below then stores 45 and 7 afresh, so
        // the rows do not depend on their order.
        engine::Prefs::store()->remove(engine::DesktopRemoteConfig::kValuesKey);
        server.answer("/remote.json", {R"({"time_show_inter": 45, "rate_level": 7})"});
        {
            GameRun good;
            startAgainst(good, server.url("/remote.json"));
            // Stops the test here if the good values did not arrive, since the rest of the row
            // would prove nothing.
            ASSERT_EQ(good.capping().Time, 45);
        }
        server.answer("/remote.json", {c.file});
        {
            GameRun refused;
            startAgainst(refused, server.url("/remote.json"));
            EXPECT_EQ(refused.capping().Time, c.cappingThatRun);
            EXPECT_EQ(engine::Prefs::getInt("rate_level"), c.rateThatRun);
        }
        // The third run over the same store gets no answer, so all it can show is what the two
        // runs before it kept.
        GameRun offline;
        startAgainst(offline, "http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/x",
                     200);
        EXPECT_TRUE(logged("Using the remote values of an earlier run."));
        // What the refused run accepted (a good 50 beside a bad level) is kept as well.
        EXPECT_EQ(offline.capping().Time, c.cappingThatRun == 50 ? 50 : 45);
        // 7 in all rows: neither the 8 beside a refused time, nor the list, nor the 0 has replaced
        // the kept level.
        EXPECT_EQ(engine::Prefs::getInt("rate_level"), 7);
    }
}

// The fetch has ended before the second scene exists, so its cappings cannot be told of the value
// at the moment it arrives and have to pick it up when they come to life.
TEST_F(RemoteConfigHttpTest, ACappingOfALaterSceneHearsTheTimeAndOnlyIfItIsRemote) {
    server.answer("/remote.json", {R"({"time_show_inter": 45})"});
    GameRun run;
    startAgainst(run, server.url("/remote.json"));
    run.t.engine.registerScene("Match", [](engine::Scene& s) {
        GameRun::place(s, R"([{"type": "AdsCapping", "Time": 30, "IsRemote": true}])");
        // The counterpart: with IsRemote off, the capping must keep its own 20 although a remote
        // time is known.
        GameRun::place(s, R"([{"type": "AdsCapping", "Time": 20, "IsRemote": false}])");
    });
    run.t.engine.loadScene("Match");
    run.t.frames(1);
    std::vector<int> times;
    for (auto* capping : run.t.scene().findObjectsOfType<AdsCapping>()) times.push_back(capping->Time);
    // The order in which the scene lists its objects is left open, so the times are compared
    // without regard to it.
    EXPECT_THAT(times, ::testing::UnorderedElementsAre(45, 20));
}

}  // namespace
