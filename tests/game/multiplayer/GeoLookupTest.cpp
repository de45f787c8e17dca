// The player's country from a geolocation service run by the test on 127.0.0.1: a good answer is
// stored lower-cased, every bad one (malformed, empty, too long, too slow, not two letters, a path,
// no server) is a quiet failure that leaves the code empty for the next start, and a stored code is
// never asked again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "../match/MatchTestContent.h"
#include "LocalHttpServer.h"
#include "data/GameModels.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "multiplayer/HTTPClientMain.h"
#include "multiplayer/VumExecute.h"

namespace {

using VumGame::VumExecute;

class GeoLookupTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        unsetenv("CHOMP_GEO_URL");
        VumExecute::Reset();
        engine::Log::setQuiet(true);
        server.server.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++asked;
            std::string body;
            int delay = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                body = answer;
                delay = delayMs;
            }
            if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            res.set_content(body, "application/json");
        });
        base = server.start();
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        VumExecute::Reset();
        MatchTest::TearDown();
    }

    // One start of the app: an object with the lookup becomes active, and the frames run until its
    // answer (or failure) has been handled. Returns the stored code.
    std::string startApp(const std::string& url) {
        VumSave::Unload();
        VumExecute::Reset();
        testing_support::TestEngine t;
        engine::GameObject& o = t.scene().createObject("VumExecute");
        auto& client = o.addComponent<VumGame::HTTPClientMain>();
        client.ConnectTimeout = 1.0f;
        client.ReadTimeout = 0.3f;
        client.MaxAnswerBytes = 4096;
        o.addComponent<VumExecute>().GeoUrl = url;
        t.frames(1);
        auto& http = engine::net::HttpService::of(t.engine);
        while (http.pending() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            t.frames(1);
        }
        return GameModels::GetGameData().CountryCode.value_or("");
    }

    testing_support::LocalHttpServer server;
    std::string base;
    // What the service answers next (set by the test, read by the server's thread).
    void serve(std::string body, int delay = 0) {
        std::lock_guard<std::mutex> lock(mutex);
        answer = std::move(body);
        delayMs = delay;
    }
    std::mutex mutex;
    std::string answer;
    int delayMs = 0;
    std::atomic<int> asked{0};
};

TEST_F(GeoLookupTest, AGoodAnswerIsStoredLowerCasedAndNeverAskedAgain) {
    serve(R"({"status":"success","country":"Vietnam","countryCode":"VN"})");
    EXPECT_EQ(startApp(base + "/json"), "vn");
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(startApp(base + "/json"), "vn");
    EXPECT_EQ(asked.load(), 1) << "a stored code is not looked up again";
    testing_support::TestEngine t;
    EXPECT_EQ(VumExecute::GetMyFlag()->name, "Flags/vn");
}

TEST_F(GeoLookupTest, EveryBadAnswerFailsQuietlyAndTheNextStartTriesAgain) {
    struct Case {
        const char* what;
        std::string body;
        int delayMs = 0;
    };
    const Case cases[] = {
        {"malformed", R"({"countryCode": "VN")"},
        {"empty", ""},
        {"not an object", R"(["VN"])"},
        {"no code", R"({"country":"Vietnam"})"},
        {"a number", R"({"countryCode": 84})"},
        {"three letters", R"({"countryCode":"VNM"})"},
        {"a path", R"({"countryCode":"../x"})"},
        {"two dots", R"({"countryCode":".."})"},
        {"not letters", R"({"countryCode":"v1"})"},
        {"too long", R"({"countryCode":"VN","pad":")" + std::string(8000, 'x') + R"("})"},
        {"too slow", R"({"countryCode":"VN"})", 1000},
    };
    for (const Case& c : cases) {
        serve(c.body, c.delayMs);
        EXPECT_EQ(startApp(base + "/json"), "") << c.what;
    }
    const int port = testing_support::unusedPort();
    EXPECT_EQ(startApp("http://127.0.0.1:" + std::to_string(port) + "/json"), "") << "no server";
    {
        testing_support::TestEngine t;
        EXPECT_EQ(VumExecute::GetMyFlag()->name, "Flags/default") << "without a code the default flag shows";
    }
    const int before = asked.load();
    serve(R"({"countryCode":"Br"})");
    EXPECT_EQ(startApp(base + "/json"), "br") << "tried again at the next start";
    EXPECT_EQ(asked.load(), before + 1);
}

TEST_F(GeoLookupTest, AFailedLookupIsNotRepeatedByTheMenusOfTheSameRun) {
    serve(R"({"countryCode":"VNM"})");
    EXPECT_EQ(startApp(base + "/json"), "");
    EXPECT_EQ(asked.load(), 1);
    // Two more menus of the same run (the engine keeps the run's statics; each menu has its own object).
    for (int menu = 0; menu < 2; ++menu) {
        testing_support::TestEngine t;
        engine::GameObject& o = t.scene().createObject("VumExecute");
        o.addComponent<VumGame::HTTPClientMain>();
        o.addComponent<VumExecute>().GeoUrl = base + "/json";
        t.frames(3);
        EXPECT_EQ(engine::net::HttpService::of(t.engine).pending(), 0u) << "menu " << menu;
    }
    EXPECT_EQ(asked.load(), 1) << "asked again at the next start only";
}

TEST_F(GeoLookupTest, TheEnvironmentNamesAnotherService) {
    serve(R"({"countryCode":"SE"})");
    setenv("CHOMP_GEO_URL", (base + "/json").c_str(), 1);
    const std::string code = startApp("http://127.0.0.1:1/unused");
    unsetenv("CHOMP_GEO_URL");
    EXPECT_EQ(code, "se");
}

}  // namespace
