#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DrawBlend.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

glm::vec3 toLinear(const glm::vec4& c) {
    return glm::pow(glm::max(glm::vec3(c), glm::vec3(0.0f)), glm::vec3(2.2f));
}

// A renderer unmoved this many frames belongs to the still city (the kept shadow map).
constexpr uint64_t kStillFrames = 60;

// Whether any ray of the view rises near the horizon. The sky's gradient starts an eighth under it;
// lower down it is the clear colour, so a view that looks down on the city can leave it out.
// A grid of rays over the screen, corners and edges included, with a margin.
bool skyInView(const glm::mat4& viewProj, const glm::vec3& camPos) {
    const glm::mat4 inv = glm::inverse(viewProj);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            glm::vec4 w = inv * glm::vec4(-1.0f + 0.5f * static_cast<float>(i),
                                          -1.0f + 0.5f * static_cast<float>(j), 1.0f, 1.0f);
            if (glm::normalize(glm::vec3(w) / w.w - camPos).y > -0.16f) return true;
        }
    return false;
}

// The scene's own choice, within what the tier spends.
int shadowResolution(ShadowQuality q, const RenderQuality& tier) {
    return std::min(q == ShadowQuality::High ? 2048 : 1024, tier.shadowResolution);
}

}  // namespace

void Renderer::pointBillboardInstances(size_t first) {
    const GLsizei stride = sizeof(BillboardInstance);
    const size_t base = first * sizeof(BillboardInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(BillboardInstance, positionSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(BillboardInstance, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(BillboardInstance, params)));
}

Renderer::Renderer(std::shared_ptr<Window> window, std::optional<QualityTier> tier)
    : window_(std::move(window)),
      gles_(window_->isGles()),
      meshShader_("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles_),
      vertexLitShader_("vertex-lit mesh", shaders::kVertexLitMeshVertex, shaders::kVertexLitMeshFragment,
                       gles_),
      depthShader_("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles_),
      skyShader_("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles_),
      billboardShader_("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, gles_),
      instanceBuffer_(makeBuffer()),
      emptyVao_(makeVertexArray()),
      billboardVao_(makeVertexArray()),
      quadBuffer_(makeBuffer()),
      billboardBuffer_(makeBuffer()) {
    for (MeshDetail d : {MeshDetail::High, MeshDetail::Low})
        for (int i = 0; i < kPrimitiveMeshCount; ++i)
            meshes_.push_back(std::make_unique<GpuMesh>(buildPrimitive(static_cast<PrimitiveMesh>(i), d)));

    // Billboards: a unit quad (strip) plus per-instance centre and size, colour, rotation and shape.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(billboardVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.get());
    for (GLuint loc = 1; loc <= 3; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    pointBillboardInstances(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    for (Shader* s : {&meshShader_, &vertexLitShader_}) {
        s->use();
        s->set("uShadowMap", 0);
        s->set("uMoverMap", 1);
    }
    glUseProgram(0);

    // A window made with MSAA of its own cannot take the view's copy: then the view is drawn
    // straight into it, at its size.
    GLint sampleBuffers = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    windowMultisampled_ = sampleBuffers > 0;
    const GLubyte* name = glGetString(GL_RENDERER);
    std::string glRenderer = name ? reinterpret_cast<const char*>(name) : "";
    setQuality(RenderQuality::forTier(tier ? *tier : RenderQuality::detect(glRenderer)));
    log("renderer: quality ", RenderQuality::name(quality_.tier), tier ? " (set)" : " (picked)", " on ",
        glRenderer, ": view at ", static_cast<int>(quality_.resolutionScale * 100.0f + 0.5f), "%, msaa ",
        quality_.msaaSamples, ", shadow map ", quality_.shadowResolution, ", redrawn every ",
        quality_.shadowRefreshFrames, " frames",
        windowMultisampled_ ? "; the window multisamples itself: drawn straight into it" : "");
}

void Renderer::setQuality(const RenderQuality& q) {
    quality_ = q;
    shadowValid_ = false;
    shadow_.setFiltered(q.filteredShadowLookups);
    movers_.setFiltered(q.filteredShadowLookups);
}

Renderer::~Renderer() = default;

Renderer* Renderer::find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->module<Renderer>() : nullptr;
}

void Renderer::onFrame(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::Input) rememberStepStart(scene);
    if (phase == FramePhase::Draw3D) render(scene);
}

void Renderer::onSceneUnloading(Scene&) {
    stepStartCamera_ = nullptr;
    shadowValid_ = false;
}

void Renderer::rememberStepStart(Scene& scene) {
    ++steps_;
    const Engine* engine = Engine::currentOrNull();
    const DrawBlend* blend = engine ? engine->service<DrawBlend>() : nullptr;
    RenderWorld* world = scene.findSystem<RenderWorld>();
    if (!world || !blend || !blend->lastStepOfFrame) return;
    for (MeshRenderer* mr : world->meshRenderers()) {
        const uint64_t v = mr->transform().version();
        if (mr->stepStartStep_ == 0 || v != mr->stepStartVersion_) {
            mr->stepStart_ = mr->meshMatrix();
            mr->stepStartVersion_ = v;
        }
        mr->stepStartStep_ = steps_;
    }
    stepStartCamera_ = world->mainCamera();
    if (stepStartCamera_) {
        cameraStartPosition_ = stepStartCamera_->transform().position();
        cameraStartRotation_ = stepStartCamera_->transform().rotation();
    }
}

glm::mat4 Renderer::drawnMatrix(const MeshRenderer& r, float blend) const {
    glm::mat4 now = r.meshMatrix();
    // Only what the latest step moved; something that jumped further than anything runs in a step
    // (a respawn, a pooled object placed anew) is drawn where it is.
    constexpr float kJump = 3.0f;
    if (blend >= 1.0f || r.stepStartStep_ != steps_ || r.transform().version() == r.stepStartVersion_)
        return now;
    const glm::mat4& from = r.stepStart_;
    if (glm::length(glm::vec3(now[3]) - glm::vec3(from[3])) > kJump) return now;
    // Componentwise: exact for the position; a step's turn is small enough for the rotation.
    return from + (now - from) * blend;
}

bool Renderer::standsStill(MeshRenderer& r) {
    // A second without a move; moving after that makes it a mover for good (it would otherwise
    // leave and join the still city's map over and over).
    const uint64_t v = r.transform().version();
    if (v != r.seenVersion_) {
        if (r.seenVersion_ != 0 && frame_ - r.stillSince_ >= kStillFrames) r.mover_ = true;
        r.seenVersion_ = v;
        r.stillSince_ = frame_;
    }
    return !r.mover_ && frame_ - r.stillSince_ >= kStillFrames;
}

void Renderer::planShadows(const Camera& cam, const Environment& env, const glm::vec3& lightDir) {
    const int res = shadowResolution(env.shadowQuality, quality_);
    const uint64_t every = static_cast<uint64_t>(std::max(1, quality_.shadowRefreshFrames));
    drawStill_ = false;
    if (quality_.keepStillShadows) {
        // The kept map covers more than the view needs, so it lasts while the camera moves on.
        constexpr float kSpare = 0.35f;
        const ShadowCover need = ShadowMap::cover(cam, env.shadowDistance);
        if (!shadowValid_ || res != shadow_.resolution() || lightDir != stillLightDir_ ||
            !stillCover_.holds(need)) {
            shadow_.resize(res);
            movers_.resize(res);
            stillCover_ = {need.centre, std::ceil(need.radius * (1.0f + kSpare))};
            stillLightDir_ = lightDir;
            shadowViewProj_ = shadow_.fit(stillCover_, lightDir);
            shadowTexel_ = shadow_.texelWorldSize();
            shadowValid_ = true;
            drawStill_ = true;
            shadowDrawnAt_ = 0;
        }
    } else if (!shadowValid_ || res != shadow_.resolution() || frame_ - shadowDrawnAt_ >= every) {
        shadow_.resize(res);
        shadowViewProj_ = shadow_.fit(cam, env.shadowDistance, lightDir);
        shadowTexel_ = shadow_.texelWorldSize();
        shadowValid_ = true;
        shadowDrawnAt_ = 0;
    }
    drawShadows_ = shadowDrawnAt_ == 0 || frame_ - shadowDrawnAt_ >= every;
    if (drawShadows_) shadowDrawnAt_ = frame_;
    lightFrustum_ = Frustum(shadowViewProj_);
}

// A frame's passes, in order. Each reads what the ones before it worked out into the frame.
void Renderer::render(Scene& scene) {
    stats_ = RenderStats{};
    ++frame_;
    Frame f = beginFrame(scene);
    if (!f.cam) {
        if (f.ownTarget) view_.present(f.screen);
        glViewport(0, 0, f.screen.x, f.screen.y);
        restoreState();
        return;
    }
    placeCamera(f);
    planLight(f);
    gather(scene, f);
    upload(f);
    const ShadowWork late = drawShadowsBeforeView(f);
    drawOpaque(f);
    if (skyInView(f.viewProj, f.camPos)) drawSky(f);
    drawTransparent(f);
    drawBillboards(f);
    present(f);
    drawShadowsAfterView(f, late);
    glViewport(0, 0, f.screen.x, f.screen.y);
    restoreState();
    countFrame();
}

Renderer::Frame Renderer::beginFrame(Scene& scene) {
    static const Environment kDefaults;
    Frame f;
    f.world = scene.findSystem<RenderWorld>();
    f.env =
        f.world && f.world->settings() ? static_cast<const Environment*>(f.world->settings()) : &kDefaults;
    f.cam = f.world ? f.world->mainCamera() : nullptr;
    const Engine* engine = Engine::currentOrNull();
    const DrawBlend* drawBlend = engine ? engine->service<DrawBlend>() : nullptr;
    f.blend = drawBlend ? std::clamp(drawBlend->value, 0.0f, 1.0f) : 1.0f;

    // The view's own framebuffer; a scaled one is not multisampled (a resolve cannot scale).
    const float scale = std::clamp(quality_.resolutionScale, 0.25f, 1.0f);
    f.samples = scale < 1.0f ? 0 : quality_.msaaSamples;
    f.screen = glm::ivec2(Screen::width(), Screen::height());
    f.viewSize = glm::max(glm::ivec2(glm::vec2(f.screen) * scale + 0.5f), glm::ivec2(1));
    f.ownTarget = !windowMultisampled_ && view_.bind(f.viewSize, f.samples);
    if (!f.ownTarget) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f.drawSize = f.ownTarget ? f.viewSize : f.screen;
    glViewport(0, 0, f.drawSize.x, f.drawSize.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // What the sky would paint under the horizon, so a frame that sees no sky can leave it out.
    const glm::vec4 below = f.env->fog ? f.env->fogColor : f.env->horizonColor;
    glClearColor(below.r, below.g, below.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return f;
}

void Renderer::placeCamera(Frame& f) const {
    // The camera between the step's start and now, like everything it follows.
    glm::vec3 camPos = f.cam->transform().position();
    glm::quat camRot = f.cam->transform().rotation();
    if (f.blend < 1.0f && f.cam == stepStartCamera_ && glm::length(camPos - cameraStartPosition_) <= 3.0f) {
        camPos = glm::mix(cameraStartPosition_, camPos, f.blend);
        camRot = glm::slerp(cameraStartRotation_, camRot, f.blend);
    }
    f.camPos = camPos;
    f.viewProj = f.cam->projection() * Camera::viewMatrix(camPos, camRot);
    const glm::mat3 camAxes = glm::mat3_cast(glm::normalize(camRot));
    f.camRight = camAxes[0];
    f.camUp = camAxes[1];
    f.camFwd = camAxes[2];
}

void Renderer::planLight(Frame& f) {
    const Environment& env = *f.env;
    f.light = f.world->mainLight();
    const Light* light = f.light;
    f.lightDir = light ? light->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    f.lightColor = light ? toLinear(light->color) * light->intensity : glm::vec3(0.0f);
    f.shadows = light && light->shadows != LightShadows::None && env.shadowQuality != ShadowQuality::Off &&
                light->intensity > 0.0f;
    f.keepStill = f.shadows && quality_.keepStillShadows;
    fogRange_ = env.fogRange(f.camPos, f.camFwd);  // the fog pulls back as the view rises

    // The sun's map is drawn again on the tier's refresh frames; in between the last one is looked
    // up with the matrix it was drawn with. Tiers that keep the still city's map draw only the
    // movers' one on those frames.
    drawShadows_ = drawStill_ = false;
    if (f.shadows)
        planShadows(*f.cam, env, f.lightDir);
    else
        shadowValid_ = false;
    f.refitted = drawStill_;  // the kept map fitted anew (a change of the still set comes later)
    f.lightViewProj = f.shadows ? shadowViewProj_ : glm::mat4(1.0f);
}

// One list per primitive for the view and for the shadow maps.
void Renderer::gather(Scene& scene, const Frame& f) {
    const Frustum viewFrustum(f.viewProj);
    // Crowds are posed next frame only where this view can see them.
    if (AnimationSystem* anim = scene.findSystem<AnimationSystem>())
        anim->setViewTest([viewFrustum](const glm::vec3& centre, float radius) {
            return viewFrustum.intersectsSphere(centre, radius);
        });
    // Round shapes smaller than this on screen (radius in pixels) are drawn with the coarse mesh.
    const float coarseBelowPixels = quality_.coarseBelowPixels;
    const float pixelsPerUnit =
        static_cast<float>(f.screen.y) / (2.0f * std::tan(glm::radians(f.cam->fieldOfView) * 0.5f));
    for (auto& v : main_) v.clear();
    for (auto& v : casters_) v.clear();
    for (auto& v : stillCasters_) v.clear();
    transparent_.clear();
    long stillSeen = 0, stillInMap = 0;
    for (MeshRenderer* mr : f.world->meshRenderers()) {
        int m = std::clamp(static_cast<int>(mr->mesh), 0, kPrimitiveMeshCount - 1);
        InstanceData d{drawnMatrix(*mr, f.blend), glm::vec4(glm::vec3(mr->color), mr->opacity()),
                       mr->emission};
        glm::vec3 centre(d.model[3]);
        float scale = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                glm::length(glm::vec3(d.model[2]))});
        float radius = meshes_[m]->boundingRadius() * scale;
        float depth = glm::dot(centre - f.camPos, f.camFwd);
        int slot = m;
        if (hasLowDetail(mr->mesh) && depth > 0.1f && radius * pixelsPerUnit / depth < coarseBelowPixels)
            slot += kPrimitiveMeshCount;
        if (viewFrustum.intersectsSphere(centre, radius)) {
            if (mr->transparent()) {
                if (d.color.a > 0.001f) transparent_.push_back({d, slot, depth});
            } else {
                main_[slot].push_back(d);
            }
        } else {
            ++stats_.culled;
        }
        // Planes are ground, roads and decals: they take shadows but casting would only fill the map.
        const bool caster = f.shadows && mr->castShadows && mr->mesh != PrimitiveMesh::Plane &&
                            d.color.a >= 0.5f && radius >= quality_.minCasterRadius;
        if (!caster) continue;
        const bool seen = lightFrustum_.intersectsSphere(centre, radius);
        if (f.keepStill && standsStill(*mr)) {
            // In the kept map when it stood still already when the map was drawn; until the map is
            // drawn again a newcomer casts with the movers.
            const bool inMap = mr->stillSince_ + kStillFrames <= stillDrawnAt_;
            ++stillSeen;
            if (inMap) ++stillInMap;
            if (seen) stillCasters_[slot].push_back(d);
            if (inMap || !seen) continue;
        }
        if (drawShadows_ && seen) casters_[slot].push_back(d);
    }
    if (f.keepStill) updateStillSet(stillSeen, stillInMap);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
}

void Renderer::updateStillSet(long stillSeen, long stillInMap) {
    // One that was in the map moved or went away: its shadow must go. Newcomers join within
    // a second or two (they cast with the movers until then).
    if (stillInMap < stillInMap_ || (stillSeen > stillInMap && frame_ - stillDrawnAt_ >= 90))
        drawStill_ = true;
    if (drawStill_) {
        stillDrawnAt_ = frame_;
        stillInMap_ = stillSeen;
    } else {
        stillInMap_ = stillInMap;
    }
}

// One upload: view batches, shadow batches, transparent run.
void Renderer::upload(Frame& f) {
    staging_.clear();
    auto stage = [&](const Batches& batches, Offsets& offsets) {
        for (int m = 0; m < kSlots; ++m) {
            offsets[m] = staging_.size() * sizeof(InstanceData);
            staging_.insert(staging_.end(), batches[m].begin(), batches[m].end());
        }
    };
    stage(main_, f.mainOffset);
    if (drawShadows_) stage(casters_, f.casterOffset);
    if (drawStill_) stage(stillCasters_, f.stillOffset);
    f.transparentOffset = staging_.size() * sizeof(InstanceData);
    for (auto& t : transparent_) staging_.push_back(t.data);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(std::max<size_t>(staging_.size(), 1) * sizeof(InstanceData)),
                 staging_.empty() ? nullptr : staging_.data(), GL_STREAM_DRAW);
}

void Renderer::drawShadowMaps(const Frame& f, bool still, bool movers) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f * f.light->shadowBias, 3.0f * f.light->shadowBias);
    depthShader_.use();
    depthShader_.set("uLightViewProj", f.lightViewProj);
    auto pass = [&](const ShadowMap& map, const Batches& batches, const Offsets& offsets) {
        map.bindForWriting();
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBatches(batches, offsets, true);
        ++stats_.shadowMaps;
    };
    if (still) pass(shadow_, stillCasters_, f.stillOffset);
    if (movers) pass(f.keepStill ? movers_ : shadow_, casters_, f.casterOffset);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The maps beside a kept one are drawn after the view, for the next frame: a software renderer
// fills them while the UI and the next steps run, instead of the view waiting for them (a change
// of the still set shows a frame later). A map fitted anew this frame has no maps that match it
// yet: those are drawn now. Returns the maps left for after the view.
Renderer::ShadowWork Renderer::drawShadowsBeforeView(const Frame& f) {
    const bool late = f.keepStill && !f.refitted;
    const ShadowWork after{late && drawStill_, late && drawShadows_};
    stats_.stillMapDrawn = drawStill_;
    if ((drawStill_ && !after.still) || (drawShadows_ && !after.movers)) {
        drawShadowMaps(f, drawStill_ && !after.still, drawShadows_ && !after.movers);
        if (f.ownTarget)
            view_.bind(f.viewSize, f.samples);
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, f.drawSize.x, f.drawSize.y);
    }
    return after;
}

void Renderer::drawShadowsAfterView(const Frame& f, const ShadowWork& late) {
    if (!late.still && !late.movers) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    drawShadowMaps(f, late.still, late.movers);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Shader& Renderer::meshShader() {
    return quality_.vertexLighting ? vertexLitShader_ : meshShader_;
}

void Renderer::drawOpaque(const Frame& f) {
    const Environment& env = *f.env;
    const Light* light = f.light;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors (see Camera::viewMatrix)
    Shader& shader = meshShader();
    shader.use();
    shader.set("uViewProj", f.viewProj);
    shader.set("uLightViewProj", f.lightViewProj);
    shader.set("uNormalOffset", f.shadows ? shadowTexel_ * 1.5f * light->shadowBias : 0.0f);
    shader.set("uLightDir", f.lightDir);
    shader.set("uLightColor", f.lightColor);
    shader.set("uAmbientSky", toLinear(env.ambientSkyColor) * env.ambientIntensity);
    shader.set("uAmbientGround", toLinear(env.ambientGroundColor) * env.ambientIntensity);
    shader.set("uCameraPos", f.camPos);
    shader.set("uFogColor", toLinear(env.fogColor));
    shader.set("uFogRange", fogRange_);
    shader.set("uFogOn", env.fog ? 1.0f : 0.0f);
    shader.set("uShadowOn", f.shadows ? 1.0f : 0.0f);
    shader.set("uShadowSoft",
               f.shadows && quality_.softShadows && light->shadows == LightShadows::Soft ? 1.0f : 0.0f);
    shader.set("uShadowStrength", light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
    shader.set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(f.shadows ? shadow_.resolution() : 1)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.keepStill ? movers_.texture() : lit_.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? shadow_.texture() : lit_.texture());
    drawBatches(main_, f.mainOffset, false);
}

// Back to front, in runs of one primitive, with the lit mesh shader of the opaque pass.
void Renderer::drawTransparent(const Frame& f) {
    meshShader().use();
    glEnable(GL_CULL_FACE);
    if (transparent_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    size_t i = 0;
    while (i < transparent_.size()) {
        size_t j = i;
        while (j < transparent_.size() && transparent_[j].mesh == transparent_[i].mesh) ++j;
        const GpuMesh& mesh = *meshes_[transparent_[i].mesh];
        mesh.bind(instanceBuffer_.get(), f.transparentOffset + i * sizeof(InstanceData));
        mesh.drawInstanced(static_cast<int>(j - i));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(j - i);
        stats_.triangles += static_cast<long>(j - i) * mesh.indexCount() / 3;
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The view into the window's back buffer, under the UI. The window's depth and stencil are left as
// they are: the UI tests neither, and a clear of them is a full-window pass on a software renderer.
void Renderer::present(const Frame& f) {
    if (!f.ownTarget) return;
    view_.present(f.screen);
}

void Renderer::countFrame() {
    ++totals_.frames;
    totals_.drawCalls += stats_.drawCalls;
    totals_.maxDrawCalls = std::max(totals_.maxDrawCalls, stats_.drawCalls);
    totals_.instances += stats_.instances;
    totals_.triangles += stats_.triangles + stats_.shadowTriangles;
    if (stats_.shadowMaps > 0) ++totals_.shadowFrames;
    if (stats_.stillMapDrawn) ++totals_.stillMapFrames;
}
// After the opaque meshes, at the far plane behind the depth test: only the pixels nothing covers
// run the gradient.
void Renderer::drawSky(const Frame& f) {
    const Environment& env = *f.env;
    const Light* light = f.light;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyShader_.use();
    skyShader_.set("uInvViewProj", glm::inverse(f.viewProj));
    skyShader_.set("uCameraPos", f.camPos);
    skyShader_.set("uSkyColor", glm::vec3(env.skyColor));
    skyShader_.set("uHorizonColor", glm::vec3(env.horizonColor));
    skyShader_.set("uBelowColor", glm::vec3(env.fog ? env.fogColor : env.horizonColor));
    skyShader_.set("uSunDir", f.lightDir);
    skyShader_.set("uSunColor",
                   light ? glm::vec3(light->color) * std::min(light->intensity, 1.0f) : glm::vec3(0.0f));
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::drawBatches(const Batches& batches, const Offsets& offsets, bool shadowPass) {
    for (int m = 0; m < kSlots; ++m) {
        int n = static_cast<int>(batches[m].size());
        if (n == 0) continue;
        const GpuMesh& mesh = *meshes_[m];
        mesh.bind(instanceBuffer_.get(), offsets[m]);
        mesh.drawInstanced(n);
        ++stats_.drawCalls;
        if (shadowPass) {
            ++stats_.shadowDrawCalls;
            stats_.shadowCasters += n;
            stats_.shadowTriangles += static_cast<long>(n) * mesh.indexCount() / 3;
        } else {
            stats_.instances += n;
            stats_.triangles += static_cast<long>(n) * mesh.indexCount() / 3;
        }
    }
}

void Renderer::drawBillboards(const Frame& f) {
    const Environment& env = *f.env;
    const glm::vec3 camPos = f.camPos, camFwd = f.camFwd;
    billboards_.clear();
    for (BillboardSource* src : f.world->billboardSources()) src->collectBillboards(billboards_);
    if (billboards_.empty()) return;
    stats_.billboards = static_cast<int>(billboards_.size());
    // Additive ones after the alpha-blended ones; those back to front.
    auto additive = std::stable_partition(billboards_.begin(), billboards_.end(), [](const Billboard& b) {
        return b.blend == BillboardBlend::Alpha;
    });
    std::sort(billboards_.begin(), additive, [&](const Billboard& a, const Billboard& b) {
        return glm::dot(a.position - camPos, camFwd) > glm::dot(b.position - camPos, camFwd);
    });
    const size_t alphaCount = static_cast<size_t>(additive - billboards_.begin());
    billboardStaging_.clear();
    for (const Billboard& b : billboards_)
        billboardStaging_.push_back({glm::vec4(b.position, b.size), b.color,
                                     glm::vec2(b.rotation, static_cast<float>(static_cast<int>(b.shape)))});
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(billboardStaging_.size() * sizeof(BillboardInstance)),
                 billboardStaging_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    billboardShader_.use();
    billboardShader_.set("uViewProj", f.viewProj);
    billboardShader_.set("uCameraRight", f.camRight);
    billboardShader_.set("uCameraUp", f.camUp);
    billboardShader_.set("uCameraPos", camPos);
    billboardShader_.set("uFogColor", toLinear(env.fogColor));
    billboardShader_.set("uFogRange", fogRange_);
    billboardShader_.set("uFogOn", env.fog ? 1.0f : 0.0f);
    glBindVertexArray(billboardVao_.get());
    auto draw = [&](size_t first, size_t count) {
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.get());
        pointBillboardInstances(first);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
        ++stats_.drawCalls;
    };
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, alphaCount);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    draw(alphaCount, billboards_.size() - alphaCount);
    glDepthMask(GL_TRUE);
}

void Renderer::restoreState() {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
