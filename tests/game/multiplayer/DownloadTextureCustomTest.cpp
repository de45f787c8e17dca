// Pictures downloaded into a texture from a server of the test on 127.0.0.1: a good PNG reaches
// the callback with its size and pixels in the desktop's stand-in for the 4-bit compressed format;
// every bad download (not a picture, too many bytes, too many pixels, a bad status, no server, too
// slow) is logged and never calls back; an owner that goes first drops the answer.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalHttpServer.h"
#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "multiplayer/DownloadTextureCustom.h"

namespace {

using VumGame::DownloadTextureCustom;

// A w x h PNG whose pixel (x, y) is (x * 20, y * 30, 200).
std::string png(int w, int h) {
    // Three bytes per pixel, rows from the top without padding. The factors 20 and 30 give each
    // pixel of a small picture its own colour, but wrap past 255, so pixel checks should stay at x
    // up to 12 and y up to 8.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(x * 20);
            p[1] = static_cast<unsigned char>(y * 30);
            p[2] = 200;
        }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The encoder may hand over its output in several pieces, so each is appended to the
            // string passed as context.
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

// One engine with one owner object and a list of what the callback received. Each case makes its
// own, so no answer or routine carries over.
struct Download {
    testing_support::TestEngine t;
    // Initialised from the engine above it, so the order of these two members must stay as it is.
    engine::GameObject& owner = t.scene().createObject("Downloader");
    std::vector<DownloadTextureCustom::TexturePtr> received;

    // Runs the download to its end; false if it never ended.
    bool run(const std::string& url, DownloadTextureCustom::Limits limits = fastLimits()) {
        return runRoutine(DownloadTextureCustom::Download(
            url, [this](DownloadTextureCustom::TexturePtr tex) { received.push_back(tex); }, limits));
    }
    // Starts the routine on a new component and runs frames until it ends. The 3000 rounds with a
    // 2 ms sleep allow at least 6 s, so a download that hangs gives false instead of blocking the
    // test run.
    bool runRoutine(engine::Routine routine) {
        auto& behaviour = owner.addComponent<DownloadTextureCustom>();
        const engine::RoutineId id = behaviour.startRoutine(std::move(routine));
        for (int i = 0; i < 3000 && t.engine.routines().isRunning(id); ++i) {
            t.frames(1);
            // The server answers in real time, while frames alone would pass almost at once, so
            // the loop has to wait a little.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !t.engine.routines().isRunning(id);
    }
    // Small limits keep the failing cases quick and let short answers go past them: 4096 bytes, 64
    // pixels on a side and 0.4 s for reading.
    static DownloadTextureCustom::Limits fastLimits() {
        DownloadTextureCustom::Limits l;
        l.connectTimeout = 1.0f;
        l.readTimeout = 0.4f;
        l.maxBytes = 4096;
        l.maxSide = 64;
        return l;
    }
};

TEST(DownloadTextureCustomTest, APictureReachesTheCallbackInTheTexture) {
    testing_support::ScriptedHttpServer server;
    server.answer("/rex.png", {png(8, 6), 200, {}, "image/png"});
    Download d;
    ASSERT_TRUE(d.run(server.url("/rex.png")));
    ASSERT_EQ(d.received.size(), 1u);
    const engine::Texture& tex = *d.received[0];
    EXPECT_EQ(tex.width(), 8);
    EXPECT_EQ(tex.height(), 6);
    EXPECT_EQ(tex.format(), engine::TextureFormat::Rgb8) << "the desktop's stand-in for 4-bit compressed RGB";
    EXPECT_FALSE(tex.mipmaps());
    ASSERT_EQ(tex.pixels().size(), 8u * 6u * 3u);
    // Three bytes per pixel put this one at byte 63. Its values follow from the picture's formula:
    // 5 x 20 = 100, 2 x 30 = 60 and the fixed 200. A flipped or swapped picture would give other
    // numbers.
    const unsigned char* p = &tex.pixels()[(2 * 8 + 5) * 3];  // pixel (5, 2)
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 60);
    EXPECT_EQ(p[2], 200);

    // Without a callback the download simply ends.
    Download quiet;
    EXPECT_TRUE(quiet.runRoutine(DownloadTextureCustom::Download(server.url("/rex.png"))));
}

TEST(DownloadTextureCustomTest, EveryBadDownloadIsLoggedAndNeverCallsBack) {
    testing_support::ScriptedHttpServer server;
    server.answer("/text", {"<html>not a picture</html>", 200, {}, "text/html"});
    // 40 bytes hold the PNG signature and header, 33 bytes together, but end inside the next
    // chunk. The size can be read, the pixels cannot.
    server.answer("/truncated", {png(8, 8).substr(0, 40), 200, {}, "image/png"});
    // 5000 bytes pass the limit of 4096, so this fails on size before its content matters.
    server.answer("/heavy", {std::string(5000, 'x'), 200, {}, "image/png"});
    // One pixel over the limit of 64 in width only, which shows that a single side is enough to
    // refuse the picture.
    server.answer("/wide", {png(65, 2), 200, {}, "image/png"});
    // The body is a good picture, so only the status can be the reason for the failure.
    server.answer("/gone", {png(4, 4), 404, {}, "image/png"});
    // Answers after 1.2 s, three times the read limit of 0.4 s.
    server.answer("/slow", {png(4, 4), 200, std::chrono::milliseconds(1200), "image/png"});
    struct Case {
        std::string url;
        const char* logged;
    };
    const Case cases[] = {
        {server.url("/text"), "no usable picture"},
        {server.url("/truncated"), "no usable picture"},
        {server.url("/heavy"), "failed"},
        {server.url("/wide"), "past 64 on a side"},
        {server.url("/gone"), "HTTP status 404"},
        {server.url("/slow"), "failed"},
        {server.url("/missing"), "HTTP status 404"},
        {"http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/x.png", "failed"},
        {"not an address", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Download d;
        // Opened anew for each case, so the text found below belongs to this address and not to an
        // earlier one.
        engine::LogCapture log;
        ASSERT_TRUE(d.run(c.url));
        EXPECT_TRUE(d.received.empty());
        // Two separate checks: the message must name the address that failed, and it must also
        // give the expected reason.
        EXPECT_NE(log.infos().find("DownloadTextureCustom: " + c.url), std::string::npos) << log.infos();
        EXPECT_NE(log.infos().find(c.logged), std::string::npos) << log.infos();
    }
}

TEST(DownloadTextureCustomTest, AnOwnerThatGoesFirstDropsTheAnswer) {
    testing_support::ScriptedHttpServer server;
    server.answer("/late.png", {png(4, 4), 200, std::chrono::milliseconds(200), "image/png"});
    Download d;
    auto& behaviour = d.owner.addComponent<DownloadTextureCustom>();
    // The routine is started by hand here, because the shared helper would wait for its end and
    // leave no moment to destroy the owner.
    behaviour.startRoutine(DownloadTextureCustom::Download(
        server.url("/late.png"), [&](DownloadTextureCustom::TexturePtr t) { d.received.push_back(t); }));
    // One frame passes between start and destruction, and the server holds its answer for 200 ms,
    // so the owner goes while the request is still open.
    d.t.frames(1);
    d.owner.destroy();
    auto& http = engine::net::HttpService::of(d.t.engine);
    // Waits until the service has no open request. Without this the test could end before the
    // answer came and would pass without proving anything.
    while (http.pending() > 0) {
        d.t.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Two more frames give a callback that was wrongly kept the chance to run before the list is
    // checked.
    d.t.frames(2);
    EXPECT_TRUE(d.received.empty());
}

}  // namespace
