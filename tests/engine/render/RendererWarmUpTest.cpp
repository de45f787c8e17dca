// The renderer's warm-up at start: the frames after it are exactly the frames of a renderer that
// never warmed up, on both tiers, and the game's scene never sees the warm-up's objects.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"

using namespace engine;

namespace {

// A box moving over the ground under the sun: the shadow maps, the movers' blending and the kept
// still city all have history a warm-up could leave behind.
struct Street : render_test::RenderFixture {
    explicit Street(QualityTier tier) : RenderFixture(160, 240, tier) {
        camera({0, 12, -14}, {40, 0, 0});
        sun({50, -30, 0});
        mesh(PrimitiveMesh::Plane, {0, 0, 0}, {40, 1, 40}, {0.3f, 0.7f, 0.3f, 1});
        mesh(PrimitiveMesh::Cylinder, {-3, 1, 2}, glm::vec3(1, 2, 1), {0.8f, 0.8f, 0.2f, 1});
        mover = &mesh(PrimitiveMesh::Box, {0, 1, 0}, glm::vec3(2), {0.9f, 0.1f, 0.1f, 1});
    }
    void TestBody() override {}

    // The box moves for a few frames, then stands long enough to join the kept still city.
    std::vector<std::vector<uint8_t>> frames() {
        std::vector<std::vector<uint8_t>> out;
        for (int i = 0; i < 100; ++i) {
            if (i < 8) mover->transform().setPosition({0.4f * static_cast<float>(i), 1, 0});
            out.push_back(frame().data());
        }
        return out;
    }
    GameObject* mover = nullptr;
};

TEST(RendererWarmUp, TheFramesAfterItAreThoseOfARendererThatNeverWarmedUp) {
    for (QualityTier tier : {QualityTier::High, QualityTier::Low}) {
        SCOPED_TRACE(RenderQuality::name(tier));
        std::vector<std::vector<uint8_t>> cold, warm;
        {
            Street s(tier);
            cold = s.frames();
        }
        {
            Street s(tier);
            const size_t objects = s.t.scene().objectCount();
            s.renderer.warmUp(s.t.engine);
            EXPECT_EQ(s.t.scene().objectCount(), objects) << "the warm-up's scene is its own";
            EXPECT_EQ(s.renderer.totals().frames, 0) << "its frames are not counted";
            warm = s.frames();
        }
        ASSERT_EQ(cold.size(), warm.size());
        for (size_t i = 0; i < cold.size(); ++i) EXPECT_TRUE(cold[i] == warm[i]) << "frame " << i;
    }
}

}  // namespace
