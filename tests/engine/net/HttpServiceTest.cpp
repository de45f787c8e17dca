// The HTTP service against a server of the test on 127.0.0.1: the addresses it takes, answers
// reaching the callback on the main thread in a frame, failures (no server, time-out, a trickle
// past the time-outs, too long, bad status) coming back as such, forms posted, and cancelled
// requests or a service that goes away with requests in flight dropping them cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "TestEngine.h"
#include "engine/net/HttpService.h"

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpService;

// Sends one request and runs frames until its callback has run; also records where it ran.
struct Exchange {
    // Empty until the callback has run, which is also what ends the loop in run(). An Exchange
    // serves one request: a second run() would find the old response and return at once.
    std::optional<HttpResponse> response;
    std::thread::id calledOn;

    // The callback captures this object, and run() does not return before it has fired, so a local
    // Exchange lives long enough.
    void run(testing_support::TestEngine& t, HttpRequest request) {
        HttpService& http = HttpService::of(t.engine);
        http.send(std::move(request), [this](const HttpResponse& r) {
            response = r;
            calledOn = std::this_thread::get_id();
        });
        // The loop has no limit of its own and relies on every request ending in an answer or a
        // failure, which the time-outs are there to ensure.
        while (!response) {
            t.frames(1);
            // The short sleep keeps the loop from spinning through frames while the exchange is in
            // progress; it is skipped once the answer is there.
            if (!response) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

// The time-outs are short so that failing cases end soon. Together they bound the whole exchange
// at 1.5 seconds.
HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    r.connectTimeout = 1.0f;
    r.readTimeout = 0.5f;
    return r;
}

TEST(HttpServiceTest, SplitsHttpAddressesAndRefusesOthers) {
    struct Case {
        const char* url;
        bool ok;
        const char* base;
        const char* path;
    };
    // The accepted rows show how an address is split: the port stays with the base, a missing path
    // becomes "/", a query directly after the host gets a "/" before it, and the part from "#" on
    // is dropped. The refused rows have another scheme, no scheme or no host.
    for (const Case& c :
         {Case{"http://127.0.0.1:8000/remote.json", true, "http://127.0.0.1:8000", "/remote.json"},
          Case{"https://example.org", true, "https://example.org", "/"},
          Case{"http://host/a/b?x=1#top", true, "http://host", "/a/b?x=1"},
          Case{"http://host?x=1", true, "http://host", "/?x=1"}, Case{"ftp://host/file", false, "", ""},
          Case{"file:///etc/passwd", false, "", ""}, Case{"http:///nohost", false, "", ""},
          Case{"http://", false, "", ""}, Case{"http://:8000/x", false, "", ""},
          Case{"127.0.0.1:8000", false, "", ""}}) {
        SCOPED_TRACE(c.url);
        std::string base, path;
        ASSERT_EQ(HttpService::splitUrl(c.url, base, path), c.ok);
        // For a refused address only the result counts; what base and path then hold is not
        // checked.
        if (!c.ok) continue;
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(path, c.path);
    }
}

TEST(HttpServiceTest, AnAnswerArrivesOnTheMainThreadInAFrame) {
    testing_support::LocalHttpServer server;
    server.server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("hi " + req.get_param_value("who"), "text/plain");
    });
    const std::string base = server.start();
    testing_support::TestEngine t;
    Exchange x;
    x.run(t, get(base + "/hello?who=rex"));
    EXPECT_TRUE(x.response->ok) << x.response->error;
    EXPECT_EQ(x.response->status, 200);
    EXPECT_EQ(x.response->body, "hi rex");
    // The test's own thread runs the frames, so it is the main thread here. A callback made
    // directly from a worker would show another id.
    EXPECT_EQ(x.calledOn, std::this_thread::get_id());
    EXPECT_EQ(HttpService::of(t.engine).pending(), 0u);
}

TEST(HttpServiceTest, FailuresComeBackAsFailures) {
    testing_support::LocalHttpServer server;
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // At 1.5 seconds the answer comes well after the read time-out of 0.5.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    server.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(200000, 'x'), "text/plain");
    });
    server.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // A byte every 100 ms never trips the read time-out, only the bound on the whole exchange.
    server.server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        // The offset is the number of bytes sent so far, so left alone this answer would go on for
        // about 10 seconds. The bound of 1.5 seconds cuts it off after some 15 bytes.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (offset > 100) return false;
            sink.write("x", 1);
            return true;
        });
    });
    const std::string base = server.start();
    testing_support::TestEngine t;

    struct Case {
        std::string url;
        int status;
        std::string error;  // part of the reason
    };
    // The status is 0 wherever no complete answer was accepted, including /huge, whose server does
    // answer but with a body over the limit. Only /gone brings a real status, and it still counts
    // as a failure.
    for (const Case& c :
         {Case{base + "/slow", 0, ""}, Case{base + "/huge", 0, "larger than 1000 bytes"},
          Case{base + "/gone", 404, "HTTP status 404"},
          Case{base + "/trickle", 0, "longer than the time-outs"},
          Case{"http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/", 0, ""},
          Case{"ftp://127.0.0.1/x", 0, "not an http address"},
          Case{"no address", 0, "not an http address"}}) {
        HttpRequest r = get(c.url);
        // The limit is far below the 200000 bytes of /huge and well above what the other answers
        // send.
        r.maxBytes = 1000;
        Exchange x;
        x.run(t, r);
        EXPECT_FALSE(x.response->ok) << c.url;
        EXPECT_EQ(x.response->status, c.status) << c.url;
        EXPECT_FALSE(x.response->error.empty()) << c.url;
        EXPECT_NE(x.response->error.find(c.error), std::string::npos) << c.url << ": " << x.response->error;
        EXPECT_LE(x.response->body.size(), 1000u) << c.url;
    }
}

TEST(HttpServiceTest, APostSendsTheFormFields) {
    testing_support::LocalHttpServer server;
    server.server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("name") + "|" + req.get_param_value("level"), "text/plain");
    });
    const std::string base = server.start();
    testing_support::TestEngine t;
    HttpRequest r = get(base + "/form");
    r.method = HttpRequest::Method::Post;
    // The space in the first value has to survive the encoding of the form and its decoding by the
    // server.
    r.form = {{"name", "Mai Linh"}, {"level", "12"}};
    Exchange x;
    x.run(t, r);
    ASSERT_TRUE(x.response->ok) << x.response->error;
    EXPECT_EQ(x.response->body, "Mai Linh|12");
}

TEST(HttpServiceTest, ACancelledRequestNeverCallsBack) {
    testing_support::ScriptedHttpServer server;
    server.answer("/slow", {"late", 200, std::chrono::milliseconds(300)});
    server.answer("/next", {"next"});
    testing_support::TestEngine t;
    HttpService& http = HttpService::of(t.engine);
    bool cancelledCalled = false;
    // Every worker busy, and one more waiting for a worker.
    std::vector<HttpService::RequestId> sent;
    // The "<=" sends one request more than there are workers, so the last one has to wait in the
    // queue.
    for (size_t i = 0; i <= HttpService::kWorkers; ++i)
        sent.push_back(
            http.send(get(server.url("/slow")), [&](const HttpResponse&) { cancelledCalled = true; }));
    // Waiting until the server has seen one request per worker makes sure those are in flight when
    // they are cancelled. Without it some could still be queued, and the hit count below would no
    // longer be certain.
    while (server.hits() < static_cast<int>(HttpService::kWorkers))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (HttpService::RequestId id : sent) http.cancel(id);
    // A request sent after them comes back, so theirs would have too.
    Exchange x;
    // Running this exchange also runs the frames in which a late callback of a cancelled request
    // would show up.
    x.run(t, get(server.url("/next")));
    EXPECT_EQ(x.response->body, "next");
    EXPECT_FALSE(cancelledCalled);
    // The hits are one slow request per worker plus /next. With 4 workers, for example, 5 slow
    // ones are sent, 4 reach the server and /next makes 5; a sixth hit would mean the queued one
    // had started.
    EXPECT_EQ(server.hits(), static_cast<int>(HttpService::kWorkers) + 1) << "the queued one never started";
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpServiceTest, AServiceThatGoesAwayDropsItsRequestsWithoutCallingThem) {
    testing_support::LocalHttpServer server;
    // The count is atomic because the handler runs on the server's threads while the test reads it
    // here.
    std::atomic<int> served{0};
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    const std::string base = server.start();
    int called = 0;
    {
        // The service is a local of this block and not the engine's, so the closing brace destroys
        // it while its requests are running or queued. The counter and the server are declared
        // outside and outlive it.
        HttpService http;
        // Twice as many requests as workers leaves at least half of them queued at first.
        for (size_t i = 0; i < 2 * HttpService::kWorkers; ++i)
            http.send(get(base + "/slow"), [&](const HttpResponse&) { ++called; });
        // Running and queued requests both count as pending.
        EXPECT_EQ(http.pending(), 2 * HttpService::kWorkers);
    }
    EXPECT_EQ(called, 0);
    // This is an upper bound and not an exact count, because the service may go before a worker's
    // request has reached the server.
    EXPECT_LE(served.load(), static_cast<int>(HttpService::kWorkers))
        << "queued requests are not started once the service goes";
}

}  // namespace
