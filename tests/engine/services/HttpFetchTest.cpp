// The HTTP worker of the services: addresses it takes, answers handed over on the main thread only
// when drained, and a fetch destroyed while its answer is on the way never calling back.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/services/HttpFetch.h"
#include "engine/services/MainThreadQueue.h"

namespace {

using engine::HttpFetch;

TEST(HttpFetchTest, SplitsHttpAddressesAndRefusesOthers) {
    struct Case {
        const char* url;
        bool ok;
        const char* base;
        const char* path;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:8000/remote.json", true, "http://127.0.0.1:8000", "/remote.json"},
          Case{"https://example.org", true, "https://example.org", "/"},
          Case{"http://host/a/b?x=1#top", true, "http://host", "/a/b?x=1"},
          Case{"http://host?x=1", true, "http://host", "/?x=1"}, Case{"ftp://host/file", false, "", ""},
          Case{"file:///etc/passwd", false, "", ""}, Case{"http:///nohost", false, "", ""},
          Case{"127.0.0.1:8000", false, "", ""}}) {
        SCOPED_TRACE(c.url);
        HttpFetch::Address a;
        std::string error;
        EXPECT_EQ(HttpFetch::splitUrl(c.url, a, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(a.base, c.base);
            EXPECT_EQ(a.path, c.path);
        } else {
            // A refusal must come with a message, not just false.
            EXPECT_FALSE(error.empty());
        }
    }
}

class HttpFetchRun : public ::testing::Test {
protected:
    // Drains until the answer came (the worker is another thread); false if it never did.
    bool waitForAnswer() {
        // Up to 5000 rounds with a sleep of 1 ms each, so it gives up after five seconds or a
        // little more. The callback runs inside drain() on this thread, so result needs no lock.
        for (int i = 0; i < 5000 && !result; ++i) {
            queue->drain();
            if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return result.has_value();
    }
    std::shared_ptr<engine::MainThreadQueue> queue = std::make_shared<engine::MainThreadQueue>();
    std::optional<HttpFetch::Result> result;
    testing_support::ScriptedHttpServer server;
};

TEST_F(HttpFetchRun, TheAnswerArrivesOnlyThroughTheQueue) {
    server.answer("/f", {"hello"});
    HttpFetch fetch(queue);
    ASSERT_TRUE(fetch.start(server.url("/f"), {}, [&](const HttpFetch::Result& r) { result = r; }));
    // The second start must return false while the first fetch is still out.
    EXPECT_FALSE(fetch.start(server.url("/f"), {}, [](const HttpFetch::Result&) {})) << "one at a time";
    while (queue->pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The answer already sits in the queue here, so an empty result shows that queuing alone
    // doesn't run the callback.
    EXPECT_FALSE(result) << "not before the main thread drains";
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello");
}

TEST_F(HttpFetchRun, ABadAddressFailsThroughTheQueueToo) {
    HttpFetch fetch(queue);
    // start() returns true even for an address it can't fetch; the failure comes through the
    // callback, so callers have one place to handle errors.
    ASSERT_TRUE(fetch.start("gopher://x", {}, [&](const HttpFetch::Result& r) { result = r; }));
    EXPECT_FALSE(result);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("not an http://"), std::string::npos);
}

TEST_F(HttpFetchRun, AFetchDestroyedOnTheWayNeverCallsBack) {
    // The server counts the hit before it sleeps, so once hits() leaves 0 the request has arrived
    // and its answer is still up to 800 ms away. The fetch is destroyed in that gap.
    server.answer("/slow", {"late", 200, std::chrono::milliseconds(800)});
    bool called = false;
    {
        HttpFetch fetch(queue);
        ASSERT_TRUE(fetch.start(server.url("/slow"), {}, [&](const HttpFetch::Result&) { called = true; }));
        while (server.hits() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A callback left in the queue would run here. The flag is declared outside the inner block,
    // so it outlives the fetch.
    queue->drain();
    EXPECT_FALSE(called);
}

}  // namespace
