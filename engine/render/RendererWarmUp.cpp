// The renderer's warm-up: a few frames of a small scene of its own, drawn once at start.
//
// Drivers build the machine code for a program's draw state the first time it is used (llvmpipe
// spends about 60 ms of a first frame on it, mobile drivers do the same). Drawing every pass once
// here, with the tier's own programs, targets and states, moves that cost out of the first frame
// a player sees: the start of a match then draws like any other frame.
#include <chrono>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// One puff of each blend, so both billboard passes run.
class WarmUpPuffs : public BillboardSource {
public:
    void collectBillboards(std::vector<Billboard>& out) override {
        Billboard b;
        b.position = glm::vec3(0.0f, 2.0f, 0.0f);
        b.size = 2.0f;
        out.push_back(b);
        b.blend = BillboardBlend::Additive;
        b.shape = BillboardShape::Disc;
        out.push_back(b);
    }
};

}  // namespace

void Renderer::warmUp(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    Scene scene(engine, "renderer warm-up");
    {
        auto& o = scene.createObject("Main Camera");
        // Looking over the meshes to the horizon: the sky pass runs too.
        o.transform().setPosition(glm::vec3(0.0f, 6.0f, -18.0f));
        o.transform().setEulerAngles(glm::vec3(10.0f, 0.0f, 0.0f));
        o.addComponent<Camera>();
    }
    {
        auto& o = scene.createObject("Directional Light");
        o.transform().setEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
        o.addComponent<Light>();
    }
    // Every primitive, opaque and near (the fine meshes), transparent, and far off (the coarse ones).
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto mesh = static_cast<PrimitiveMesh>(i);
        auto place = [&](glm::vec3 position, float alpha) {
            auto& o = scene.createObject(primitiveName(mesh));
            o.transform().setPosition(position);
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = mesh;
            r.alpha = alpha;
        };
        const float x = 2.5f * static_cast<float>(i) - 9.0f;
        place(glm::vec3(x, 0.5f, 0.0f), 1.0f);
        place(glm::vec3(x, 2.5f, 0.0f), 0.5f);
        place(glm::vec3(x * 20.0f, 0.5f, 400.0f), 1.0f);
    }
    WarmUpPuffs puffs;
    RenderWorld& world = RenderWorld::of(scene);
    world.add(puffs);

    // The first frame fits the shadow maps and draws them before the view; the next ones draw the
    // maps a tier draws late after it.
    for (int i = 0; i < 3; ++i) render(scene);
    world.remove(puffs);
    glFinish();

    // Nothing of the warm-up is left for the real frames: no history, no figures.
    frame_ = shadowDrawnAt_ = stillDrawnAt_ = steps_ = 0;
    shadowValid_ = false;
    stillInMap_ = 0;
    stillCover_ = ShadowCover{};
    stillLightDir_ = glm::vec3(0.0f);
    stepStartCamera_ = nullptr;
    stats_ = RenderStats{};
    totals_ = RenderTotals{};
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    log("renderer: warmed up in ", static_cast<int>(took.count() + 0.5), " ms");
}

}  // namespace engine
