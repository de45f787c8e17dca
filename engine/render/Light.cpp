/*
 * Registers the light's editable fields under their scene names and keeps the light listed in its
 * scene's RenderWorld while it is enabled, which is where the renderer picks it up.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

const std::vector<std::pair<const char*, int>>& EnumNames<LightShadows>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"None", 0}, {"Hard", 1}, {"Soft", 2}};
    return e;
}

CHOMP_COMPONENT(Light, "Light") {
    type.field("Color", &Light::color)
        .field("Intensity", &Light::intensity)
        .field("Shadows", &Light::shadows)
        .field("ShadowStrength", &Light::shadowStrength)
        .field("ShadowBias", &Light::shadowBias);
}

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::onEnable() {
    RenderWorld::of(scene()).add(*this);
}

void Light::onDisable() {
    // Only looks the RenderWorld up, so a scene that has none is left as it is.
    if (RenderWorld* w = scene().findSystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
