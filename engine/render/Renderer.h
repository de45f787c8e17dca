#pragma once
// Draws the scene in FramePhase::Draw3D into its own view framebuffer (sized and multisampled by the
// quality tier): shadow map from the sun, every MeshRenderer instanced by primitive (one draw call
// per primitive and pass; round shapes that are small on screen use a coarser mesh, in a draw call
// of their own), the sky gradient behind them (only where nothing was drawn), transparent meshes
// back to front, then billboards; then copies the view into the window's back buffer. Leaves GL
// tidy for the UI, which draws after it: no blending, no culling, depth writes on, nothing bound;
// the colour buffer is not cleared again.
//
// Made by the app in windowed runs (it needs the window's GL context); headless runs have none.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Billboard.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/ViewTarget.h"

namespace engine {

class RenderWorld;
class Light;
class MeshRenderer;
class Camera;
struct Environment;

class Renderer : public EngineModule {
public:
    // Keeps the window (and so its GL context) alive as long as the renderer's GL objects.
    // tier: none picks one from the GL renderer (RenderQuality::detect).
    explicit Renderer(std::shared_ptr<Window> window, std::optional<QualityTier> tier = std::nullopt);
    ~Renderer() override;

    // The running engine's renderer, or null (headless).
    static Renderer* find();

    // Input (the start of each simulation step): remembers where everything stands, so drawing can
    // blend movers from there to where the step leaves them (the DrawBlend service). Draw3D: render.
    void onFrame(FramePhase phase, Scene& scene) override;
    void onSceneUnloading(Scene& scene) override;
    // Draws the scene into the window's back buffer at the screen size.
    void render(Scene& scene);
    // Draws a small scene of its own through every pass once and waits for it, so the driver has
    // built its code for each draw state before the first real frame (RendererWarmUp.cpp). Leaves
    // no history behind: the next frame draws as a first one.
    void warmUp(Engine& engine);
    const RenderStats& stats() const { return stats_; }
    const RenderTotals& totals() const { return totals_; }
    const RenderQuality& quality() const { return quality_; }
    void setQuality(const RenderQuality& q);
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
    // One frame as its passes share it: the scene's world and settings, the target drawn into,
    // the blended camera, the sun, and where the upload put each batch.
    struct Frame {
        RenderWorld* world = nullptr;
        const Environment* env = nullptr;
        Camera* cam = nullptr;
        float blend = 1.0f;
        glm::ivec2 screen{0}, viewSize{0}, drawSize{0};
        int samples = 0;
        bool ownTarget = false;
        glm::vec3 camPos{0.0f}, camRight{0.0f}, camUp{0.0f}, camFwd{0.0f};
        glm::mat4 viewProj{1.0f};
        const Light* light = nullptr;
        glm::vec3 lightDir{0.0f}, lightColor{0.0f};
        bool shadows = false, keepStill = false;
        bool refitted = false;  // the kept map fitted anew this frame
        glm::mat4 lightViewProj{1.0f};
        Offsets mainOffset{}, casterOffset{}, stillOffset{};
        size_t transparentOffset = 0;
    };
    // Shadow maps of this frame: the still city's kept one, the movers' (or the sun's only one).
    struct ShadowWork {
        bool still = false;
        bool movers = false;
    };
    // The passes of render, in their order.
    Frame beginFrame(Scene& scene);  // binds the target and clears it
    void placeCamera(Frame& f) const;
    void planLight(Frame& f);
    void gather(Scene& scene, const Frame& f);
    void updateStillSet(long stillSeen, long stillInMap);
    void upload(Frame& f);
    ShadowWork drawShadowsBeforeView(const Frame& f);
    void drawOpaque(const Frame& f);
    void drawSky(const Frame& f);
    void drawTransparent(const Frame& f);
    void drawBillboards(const Frame& f);
    void present(const Frame& f);
    void drawShadowsAfterView(const Frame& f, const ShadowWork& late);
    void countFrame();

    void drawShadowMaps(const Frame& f, bool still, bool movers);
    void drawBatches(const Batches& batches, const Offsets& offsets, bool shadowPass);
    Shader& meshShader();
    void restoreState();
    void rememberStepStart(Scene& scene);
    // The primitive's matrix as drawn: between the step's start and now, by blend (0..1).
    glm::mat4 drawnMatrix(const MeshRenderer& r, float blend) const;
    // Whether r has stood still long enough to count as part of the still city (kept shadows).
    bool standsStill(MeshRenderer& r);
    // Decides this frame's shadow work; fills the light's frustum for the gather.
    void planShadows(const Camera& cam, const Environment& env, const glm::vec3& lightDir);

    std::shared_ptr<Window> window_;
    bool gles_ = false;
    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    Shader meshShader_;
    Shader vertexLitShader_;  // tiers that light per vertex
    Shader depthShader_;
    Shader skyShader_;
    Shader billboardShader_;
    ShadowMap shadow_;
    ShadowMap movers_;  // tiers that keep the still city's map: the movers' own, looked up beside it
    ShadowMap lit_;     // 1x1 "no shadow" map
    GlBuffer instanceBuffer_;
    GlVertexArray emptyVao_;
    GlVertexArray billboardVao_;
    GlBuffer quadBuffer_;
    GlBuffer billboardBuffer_;

    Batches main_;
    Batches casters_;       // the sun's map, or the movers' one
    Batches stillCasters_;  // the still city's (when kept)
    std::vector<Transparent> transparent_;
    std::vector<InstanceData> staging_;
    std::vector<Billboard> billboards_;
    std::vector<BillboardInstance> billboardStaging_;
    RenderStats stats_;
    RenderTotals totals_;
    RenderQuality quality_;
    ViewTarget view_;
    bool windowMultisampled_ = false;
    // The sun's map as last drawn (tiers that refresh it every few frames look it up with the
    // matrix it was drawn with).
    uint64_t frame_ = 0;
    uint64_t shadowDrawnAt_ = 0;
    bool shadowValid_ = false;
    glm::mat4 shadowViewProj_{1.0f};
    float shadowTexel_ = 0.1f;
    // This frame's shadow work.
    bool drawShadows_ = false;  // the sun's map (or the movers')
    bool drawStill_ = false;    // the kept map of the still city
    Frustum lightFrustum_;
    // The kept map: the ground it covers, the light it was drawn for, when, and how many still
    // casters it holds (fewer seen later: one moved or went away, and its shadow must go too).
    ShadowCover stillCover_;
    glm::vec3 stillLightDir_{0.0f};
    uint64_t stillDrawnAt_ = 0;
    long stillInMap_ = 0;
    // Simulation steps seen, and the camera at the start of the latest one.
    uint64_t steps_ = 0;
    const Camera* stepStartCamera_ = nullptr;
    glm::vec3 cameraStartPosition_{0.0f};
    glm::vec2 fogRange_{0.0f};  // this frame's fog start and end, after the view's distance
    glm::quat cameraStartRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
