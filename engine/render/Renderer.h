#pragma once
// Draws the scene in FramePhase::Draw3D: shadow map from the sun, sky gradient, every MeshRenderer
// instanced by primitive (one draw call per primitive and pass; round shapes that are small on
// screen use a coarser mesh, in a draw call of their own), transparent meshes back to front,
// then billboards. Leaves GL tidy for the UI, which draws after it: no blending, no culling,
// depth writes on, nothing bound; the colour buffer is not cleared again.
//
// Made by the app in windowed runs (it needs the window's GL context); headless runs have none.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Billboard.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"

namespace engine {

class RenderWorld;
struct Environment;

class Renderer : public EngineModule {
public:
    // Keeps the window (and so its GL context) alive as long as the renderer's GL objects.
    explicit Renderer(std::shared_ptr<Window> window);
    ~Renderer() override;

    // The running engine's renderer, or null (headless).
    static Renderer* find();

    void onFrame(FramePhase phase, Scene& scene) override;
    // Draws the scene into the window's back buffer at the screen size.
    void render(Scene& scene);
    const RenderStats& stats() const { return stats_; }
    Window& window() const { return *window_; }

private:
    struct Transparent {
        InstanceData data;
        int mesh;
        float depth;
    };
    struct BillboardInstance {
        glm::vec4 positionSize;
        glm::vec4 color;
        glm::vec2 params;
    };
    // Points the per-instance attributes (1-3) of the bound billboard buffer at instance `first`.
    static void pointBillboardInstances(size_t first);
    // One batch per primitive and level of detail: slot = primitive, or primitive + count when coarse.
    static constexpr int kSlots = 2 * kPrimitiveMeshCount;
    using Batches = std::array<std::vector<InstanceData>, kSlots>;
    using Offsets = std::array<size_t, kSlots>;
    void drawBatches(const Batches& batches, const Offsets& offsets, bool shadowPass);
    void drawBillboards(RenderWorld& world, const Environment& env, const glm::mat4& viewProj,
                        const glm::vec3& camPos, const glm::vec3& camFwd, const glm::vec3& right,
                        const glm::vec3& up);
    void restoreState();

    std::shared_ptr<Window> window_;
    bool gles_ = false;
    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    Shader meshShader_;
    Shader depthShader_;
    Shader skyShader_;
    Shader billboardShader_;
    ShadowMap shadow_;
    ShadowMap lit_;  // 1x1 "no shadow" map
    GlBuffer instanceBuffer_;
    GlVertexArray emptyVao_;
    GlVertexArray billboardVao_;
    GlBuffer quadBuffer_;
    GlBuffer billboardBuffer_;

    Batches main_;
    Batches casters_;
    std::vector<Transparent> transparent_;
    std::vector<InstanceData> staging_;
    std::vector<Billboard> billboards_;
    std::vector<BillboardInstance> billboardStaging_;
    RenderStats stats_;
};

}  // namespace engine
