/*
 * Holds the behaviour behind a scene's look: names for its fields and enum values, the two
 * palettes, the fog distances and the lookup of the active settings. Enabling a component
 * registers it with the scene's RenderWorld, and both RenderSettings::of and the renderer find it
 * there. The renderer asks fogRange for the fog distances each frame it has a camera, so changed
 * values show without a further call.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const std::vector<std::pair<const char*, int>>& EnumNames<ShadowQuality>::entries() {
    // The numbers must match the enumerators' order in the header (Off 0, Low 1, High 2).
    static const std::vector<std::pair<const char*, int>> e = {{"Off", 0}, {"Low", 1}, {"High", 2}};
    return e;
}

const std::vector<std::pair<const char*, int>>& EnumNames<SkyPreset>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"Day", 0}, {"Night", 1}};
    return e;
}

CHOMP_COMPONENT(RenderSettings, "RenderSettings") {
    type.field("SkyColor", &RenderSettings::skyColor)
        .field("HorizonColor", &RenderSettings::horizonColor)
        .field("AmbientSkyColor", &RenderSettings::ambientSkyColor)
        .field("AmbientGroundColor", &RenderSettings::ambientGroundColor)
        .field("AmbientIntensity", &RenderSettings::ambientIntensity)
        .field("Fog", &RenderSettings::fog)
        .field("FogColor", &RenderSettings::fogColor)
        .field("FogStart", &RenderSettings::fogStart)
        .field("FogEnd", &RenderSettings::fogEnd)
        .field("FogViewDistance", &RenderSettings::fogViewDistance)
        .field("ShadowQuality", &RenderSettings::shadowQuality)
        .field("ShadowDistance", &RenderSettings::shadowDistance);
    type.method("Day", &RenderSettings::day).method("Night", &RenderSettings::night);
}

glm::vec2 Environment::fogRange(const glm::vec3& cameraPos, const glm::vec3& forward) const {
    glm::vec2 range(fogStart, fogEnd);
    // Only a view that looks down meets the ground (y = 0) ahead.
    if (fogViewDistance <= 0.0f || forward.y > -0.05f || cameraPos.y <= 0.0f) return range;
    // Distance along the view ray to y = 0, given a unit forward: height 100 with forward.y -0.5
    // gives 200. The check above keeps the divisor at 0.05 or more.
    const float toGround = cameraPos.y / -forward.y;
    // Both ends shift equally, so the fog band keeps its width: with fogViewDistance 120 that 200
    // turns 70..260 into 150..340. The max stops a near camera from pulling the fog closer.
    return range + std::max(0.0f, toGround - fogViewDistance);
}

// Only colours and ambient intensity change; fog distances and shadow settings stay as they were.
// Day repeats the header's defaults.
void Environment::applyPreset(SkyPreset preset) {
    if (preset == SkyPreset::Day) {
        skyColor = {0.36f, 0.67f, 0.98f, 1.0f};
        horizonColor = {0.80f, 0.91f, 0.99f, 1.0f};
        ambientSkyColor = {0.64f, 0.74f, 0.88f, 1.0f};
        ambientGroundColor = {0.62f, 0.56f, 0.46f, 1.0f};
        ambientIntensity = 1.0f;
        fogColor = horizonColor;
    } else {
        skyColor = {0.03f, 0.06f, 0.17f, 1.0f};
        horizonColor = {0.16f, 0.22f, 0.40f, 1.0f};
        ambientSkyColor = {0.34f, 0.40f, 0.66f, 1.0f};
        ambientGroundColor = {0.22f, 0.20f, 0.28f, 1.0f};
        ambientIntensity = 0.9f;
        fogColor = horizonColor;
    }
}

RenderSettings& RenderSettings::of(Scene& scene) {
    // Disabled settings have left the RenderWorld, so they do not count here.
    if (RenderSettings* s = RenderWorld::of(scene).settings()) return *s;
    return scene.createObject("Render Settings").addComponent<RenderSettings>();
}

void RenderSettings::onEnable() {
    RenderWorld::of(scene()).add(*this);
}

void RenderSettings::onDisable() {
    // Looked up by pointer, so a scene with no RenderWorld is simply skipped.
    if (RenderWorld* w = scene().findSystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
