// The quality tier: picked from the GL renderer's name, named by settings, and the Low tier's
// smaller view still filling the screen with the same picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/RenderQuality.h"

using namespace engine;

namespace {

TEST(RenderQuality, SoftwareRenderersAndWeakGpusGetTheLowTier) {
    struct Case {
        const char* renderer;
        QualityTier tier;
    };
    // Some rows are near misses on purpose. The two Adreno chips differ only in their number, so
    // the family name cannot decide, and the Radeon string contains LLVM just as the llvmpipe one
    // does, so that word alone must not mean software rendering. An empty name falls to High.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", QualityTier::Low},
        {"softpipe", QualityTier::Low},
        {"Google SwiftShader", QualityTier::Low},
        {"Mali-400 MP", QualityTier::Low},
        {"Adreno (TM) 306", QualityTier::Low},
        {"Adreno (TM) 650", QualityTier::High},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", QualityTier::High},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", QualityTier::High},
        {"", QualityTier::High},
    };
    for (const Case& k : cases) EXPECT_EQ(RenderQuality::detect(k.renderer), k.tier) << k.renderer;
    EXPECT_EQ(RenderQuality::parse("low"), QualityTier::Low);
    EXPECT_EQ(RenderQuality::parse("HIGH"), QualityTier::High);
    // A word that names no tier gives an empty optional, which leaves the choice to the caller.
    EXPECT_FALSE(RenderQuality::parse("auto"));
    EXPECT_FALSE(RenderQuality::parse(""));
    const RenderQuality low = RenderQuality::forTier(QualityTier::Low);
    const RenderQuality high = RenderQuality::forTier(QualityTier::High);
    EXPECT_LT(low.resolutionScale, high.resolutionScale);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_GT(high.msaaSamples, 0);
}

// A red box on green ground under the sun, seen from above.
struct Picture : render_test::RenderFixture {
    // From height 12 and 14 units back, a pitch of 40 degrees meets the ground about 12 / tan 40 =
    // 14.3 units ahead, so the box at the origin lies near the middle of the view.
    explicit Picture(QualityTier tier) : RenderFixture(160, 240, tier) {
        cam = &camera({0, 12, -14}, {40, 0, 0});
        sun({50, -30, 0});
        mesh(PrimitiveMesh::Plane, {0, 0, 0}, {40, 1, 40}, {0.3f, 0.7f, 0.3f, 1});
        box = &mesh(PrimitiveMesh::Box, {0, 1, 0}, glm::vec3(2), {0.9f, 0.1f, 0.1f, 1});
    }
    Camera* cam = nullptr;
    GameObject* box = nullptr;
};
struct LowPicture : Picture {
    LowPicture() : Picture(QualityTier::Low) {}
};

TEST_F(LowPicture, TheSmallerViewFillsTheScreenWithTheSamePicture) {
    Image low = frame();
    EXPECT_EQ(renderer.quality().tier, QualityTier::Low);
    // The tier is switched on the same renderer and scene, and nothing moves between the two
    // frames, so a difference comes from the quality settings.
    renderer.setQuality(RenderQuality::forTier(QualityTier::High));
    Image high = frame();
    ASSERT_EQ(low.width(), high.width());
    ASSERT_EQ(low.height(), high.height());
    const glm::vec3 boxAt = cam->worldToScreen({0, 1, 0});
    struct Spot {
        const char* what;
        glm::vec2 at;
    };
    const Spot spots[] = {{"the box", glm::vec2(boxAt)},
                          {"the ground", glm::vec2(boxAt) + glm::vec2(40, 30)},
                          {"the sky", {80, 4}},
                          {"the bottom right corner", {150, 230}}};
    // Averages over 5 x 5 pixels even out the softer edges of the enlarged view. The limit is a
    // distance over three channels: if all differ equally, 0.12 allows about 0.07 in each.
    for (const Spot& s : spots) {
        glm::vec4 a = low.average(static_cast<int>(s.at.x) - 2, static_cast<int>(s.at.y) - 2, 5, 5);
        glm::vec4 b = high.average(static_cast<int>(s.at.x) - 2, static_cast<int>(s.at.y) - 2, 5, 5);
        EXPECT_LT(glm::length(glm::vec3(a - b)), 0.12f) << s.what;
    }
    // Two equal pictures could both be wrong, so the box's own colour is checked as well.
    glm::vec4 red = low.average(static_cast<int>(boxAt.x) - 1, static_cast<int>(boxAt.y) - 1, 3, 3);
    EXPECT_GT(red.r, 0.5f);
    EXPECT_LT(red.g, 0.3f);
}

// The box's shadow on the ground: pixels that are not the box and darker with it than without.
TEST_F(LowPicture, StillAndMovingBoxesBothCastTheirShadow) {
    // Runs long enough for the renderer to sort the box into the still or the moving casters. The
    // moving run shifts it by 160 x 0.0005 = 0.08 units in total, which keeps it a mover while its
    // shadow stays practically in place for the comparison.
    auto settle = [&](bool moving) {
        Image last;
        for (int i = 0; i < 160; ++i) {
            if (moving) box->transform().translate({0.0005f, 0, 0});
            last = frame();
        }
        return last;
    };
    // Not the box nor next to it (the upscaled view blends its edge into the ground).
    auto nearBox = [](const Image& img, int x, int y) {
        // The ground has more green than red and the box more red than green, so one reddish pixel
        // in the 7 x 7 square marks the spot as too close. The ranges are clamped to the image, so
        // border pixels are tested with a smaller square.
        for (int v = std::max(0, y - 3); v <= std::min(img.height() - 1, y + 3); ++v)
            for (int u = std::max(0, x - 3); u <= std::min(img.width() - 1, x + 3); ++u)
                if (img.pixel(u, v).r > img.pixel(u, v).g) return true;
        return false;
    };
    auto shadowed = [&](const Image& with, const Image& without) {
        int n = 0;
        // Counts pixels whose green falls by more than 25 of 255. The byte channels are promoted
        // to int before the addition, so bright pixels do not wrap around.
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y).g + 25 < without.pixel(x, y).g && !nearBox(with, x, y)) ++n;
        return n;
    };
    // The order matters: the still picture comes first because a box that has moved stays with the
    // movers. The empty scene comes last, and is settled too so that the kept map has time to lose
    // the box's shadow.
    const Image still = settle(false);
    ASSERT_TRUE(renderer.quality().keepStillShadows);
    const Image moving = settle(true);
    box->setActive(false);
    const Image none = settle(false);
    still.writePng("/tmp/rshots/t_still.png");
    moving.writePng("/tmp/rshots/t_moving.png");
    none.writePng("/tmp/rshots/t_none.png");
    EXPECT_GT(shadowed(still, none), 20) << "in the kept map of the still city";
    EXPECT_GT(shadowed(moving, none), 20) << "in the movers' map";
}

TEST_F(LowPicture, TheStillCitysMapIsKeptAndOnlyTheMoversAreDrawnEveryFewFrames) {
    const int every = renderer.quality().shadowRefreshFrames;
    ASSERT_GT(every, 1);
    ASSERT_TRUE(renderer.quality().keepStillShadows);
    auto settle = [&] {  // past the time a caster must stand still, and the kept map takes newcomers
        for (int i = 0; i < 160; ++i) frame();
    };
    // Returns the largest caster count seen in one frame, and sets drawn to the number of frames
    // that issued shadow draw calls. Looking at a run of frames is needed because the movers' map
    // is refreshed only every few frames.
    auto casters = [&](int frames, int& drawn) {
        long most = 0;
        drawn = 0;
        for (int i = 0; i < frames; ++i) {
            frame();
            if (renderer.stats().shadowDrawCalls > 0) ++drawn;
            most = std::max<long>(most, renderer.stats().shadowCasters);
        }
        return most;
    };
    settle();
    // Three whole refresh intervals contain refresh frames wherever the count starts, so zero here
    // means that the empty map was skipped and not that a refresh was missed.
    int drawn = 0;
    EXPECT_EQ(casters(every * 3, drawn), 0) << "the movers' map on the refresh frames, with nothing in it";
    EXPECT_EQ(drawn, 0);

    // A box that moves leaves the kept map (drawn again) and casts with the movers from then on.
    box->transform().translate({1, 0, 0});
    frame();
    EXPECT_TRUE(renderer.stats().stillMapDrawn) << "the kept map again, without the box";
    for (int i = 0; i < 3 * every; ++i) {
        box->transform().translate({0.01f, 0, 0});
        frame();
    }
    // Standing still for the whole settling time must not take the box back into the kept map; one
    // caster is still reported within the next refresh interval.
    settle();
    EXPECT_EQ(casters(every, drawn), 1) << "a mover stays one";

    // With the box at rest and the camera unmoved, nothing may trigger a redraw of the kept map,
    // not even the refreshes of the movers' map.
    for (int i = 0; i < 3 * every; ++i) {
        frame();
        EXPECT_FALSE(renderer.stats().stillMapDrawn);
    }
    // Far off the kept map's ground, it is drawn again around the camera.
    cam->transform().translate({300, 0, 0});
    frame();
    EXPECT_TRUE(renderer.stats().stillMapDrawn);
    cam->transform().translate({-300, 0, 0});

    renderer.setQuality(RenderQuality::forTier(QualityTier::High));
    frame();
    EXPECT_GT(renderer.stats().shadowDrawCalls, 0) << "a new tier draws the map at once";
    // The second frame tells drawing in each frame apart from the single draw caused by the
    // switch.
    frame();
    EXPECT_GT(renderer.stats().shadowDrawCalls, 0) << "High draws it every frame";
}

}  // namespace
