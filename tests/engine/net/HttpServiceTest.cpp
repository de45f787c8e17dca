// The HTTP service against a server of the test on 127.0.0.1: answers reach the callback on the
// main thread in a frame, failures (no server, time-out, too long, bad status) come back as such,
// forms are posted, and a service that goes away with requests in flight drops them cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "TestEngine.h"
#include "engine/net/HttpService.h"

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpService;

// Sends one request and runs frames until its callback has run; also records where it ran.
struct Exchange {
    std::optional<HttpResponse> response;
    std::thread::id calledOn;

    void run(testing_support::TestEngine& t, HttpRequest request) {
        HttpService& http = HttpService::of(t.engine);
        http.send(std::move(request), [this](const HttpResponse& r) {
            response = r;
            calledOn = std::this_thread::get_id();
        });
        while (!response) {
            t.frames(1);
            if (!response) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    r.connectTimeout = 1.0f;
    r.readTimeout = 0.5f;
    return r;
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
    EXPECT_EQ(x.calledOn, std::this_thread::get_id());
    EXPECT_EQ(HttpService::of(t.engine).pending(), 0u);
}

TEST(HttpServiceTest, FailuresComeBackAsFailures) {
    testing_support::LocalHttpServer server;
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    server.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(200000, 'x'), "text/plain");
    });
    server.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    const std::string base = server.start();
    testing_support::TestEngine t;

    struct Case {
        std::string url;
        int status;
    };
    for (const Case& c : {Case{base + "/slow", 0}, Case{base + "/huge", 0}, Case{base + "/gone", 404},
                          Case{"http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/", 0},
                          Case{"ftp://127.0.0.1/x", 0}, Case{"no address", 0}}) {
        HttpRequest r = get(c.url);
        r.maxBytes = 1000;
        Exchange x;
        x.run(t, r);
        EXPECT_FALSE(x.response->ok) << c.url;
        EXPECT_EQ(x.response->status, c.status) << c.url;
        EXPECT_FALSE(x.response->error.empty()) << c.url;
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
    r.form = {{"name", "Mai Linh"}, {"level", "12"}};
    Exchange x;
    x.run(t, r);
    ASSERT_TRUE(x.response->ok) << x.response->error;
    EXPECT_EQ(x.response->body, "Mai Linh|12");
}

TEST(HttpServiceTest, AServiceThatGoesAwayDropsItsRequestsWithoutCallingThem) {
    testing_support::LocalHttpServer server;
    std::atomic<int> served{0};
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    const std::string base = server.start();
    int called = 0;
    {
        HttpService http;
        for (int i = 0; i < 5; ++i) http.send(get(base + "/slow"), [&](const HttpResponse&) { ++called; });
        EXPECT_EQ(http.pending(), 5u);
    }
    EXPECT_EQ(called, 0);
    EXPECT_LE(served.load(), 1) << "queued requests are not started once the service goes";
}

}  // namespace
