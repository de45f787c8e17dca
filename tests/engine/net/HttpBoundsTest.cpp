// The bounds of an exchange against servers that misbehave before the body: headers trickled a
// line at a time hold a request no longer than its time-outs, endless headers read no more than
// the cap, for a GET and a POST alike; and a request held that way does not delay the others.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "RawHttpServer.h"
#include "TestEngine.h"
#include "engine/net/HttpService.h"

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpService;
using testing_support::RawHttpServer;
using namespace std::chrono_literals;

constexpr int kTrickleLines = 20;

// A header line every 300 ms (under the read time-out, so only the whole exchange's bound can
// stop it), kTrickleLines of them, then a small body. Counts the lines it got out.
struct Trickle {
    std::atomic<int> lines{0};
    RawHttpServer server{[this](RawHttpServer& s, int fd) {
        if (!s.send(fd, "HTTP/1.1 200 OK\r\n")) return;
        for (int i = 0; i < kTrickleLines; ++i) {
            if (!s.pause(300ms) || !s.send(fd, "X-Trickle: " + std::to_string(i) + "\r\n")) return;
            ++lines;
        }
        s.send(fd, "Content-Length: 2\r\n\r\nok");
    }};
};

// Header lines of a kilobyte as fast as the connection takes them, up to 64 MB.
struct Flood {
    RawHttpServer server{[](RawHttpServer& s, int fd) {
        const std::string line = "X-Flood: " + std::string(1000, 'f') + "\r\n";
        if (!s.send(fd, "HTTP/1.1 200 OK\r\n")) return;
        while (s.sent() < 64u * 1024 * 1024)
            if (!s.send(fd, line)) return;
    }};
};

HttpRequest request(const std::string& url, HttpRequest::Method method) {
    HttpRequest r;
    r.url = url;
    r.method = method;
    r.connectTimeout = 1.0f;
    r.readTimeout = 0.5f;  // the whole exchange: 1.5 s
    r.maxBytes = 4096;
    return r;
}

TEST(HttpBoundsTest, TrickledOrEndlessHeadersFailWithinTheExchangesBounds) {
    for (HttpRequest::Method method : {HttpRequest::Method::Get, HttpRequest::Method::Post}) {
        const char* name = method == HttpRequest::Method::Get ? "GET" : "POST";
        SCOPED_TRACE(name);
        {
            Trickle trickle;
            const auto start = std::chrono::steady_clock::now();
            const HttpResponse r = HttpService::perform(request(trickle.server.url("/json"), method));
            const double held =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cout << name << " trickled headers: held " << held << " s (bound 1.5 s), " << trickle.lines
                      << " of " << kTrickleLines << " lines read\n";
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find("longer than the time-outs"), std::string::npos) << r.error;
            // The whole trickle takes 6 s; the bound stops it after about five lines.
            EXPECT_LT(trickle.lines, kTrickleLines / 2) << "the headers held the request past its bound";
        }
        {
            Flood flood;
            const HttpResponse r = HttpService::perform(request(flood.server.url("/json"), method));
            std::cout << name << " endless headers: " << r.received << " bytes read, " << flood.server.sent()
                      << " sent into the connection\n";
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find("larger than 4096 bytes (its headers included)"), std::string::npos)
                << r.error;
            EXPECT_LE(r.received, 4096 + HttpService::kHeaderBytes);
            EXPECT_GT(r.received, 4096u);
            // What the kernel's buffers took before the client left, far short of the flood.
            EXPECT_LT(flood.server.sent(), 32u * 1024 * 1024);
        }
    }
}

TEST(HttpBoundsTest, AHeldRequestDoesNotDelayTheOthers) {
    Trickle trickle;
    testing_support::ScriptedHttpServer fast;
    fast.answer("/remote.json", {"{\"time_show_inter\": 45}"});
    testing_support::TestEngine t;
    HttpService& http = HttpService::of(t.engine);
    std::optional<HttpResponse> held, quick;
    http.send(request(trickle.server.url("/json"), HttpRequest::Method::Get),
              [&](const HttpResponse& r) { held = r; });
    while (trickle.lines == 0) std::this_thread::sleep_for(1ms);  // the held one is running
    http.send(request(fast.url("/remote.json"), HttpRequest::Method::Get), [&](const HttpResponse& r) {
        quick = r;
        EXPECT_FALSE(held) << "the quick answer waited for the held one";
    });
    while (!quick || !held) {
        t.frames(1);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(quick->ok) << quick->error;
    EXPECT_FALSE(held->ok);
}

}  // namespace
