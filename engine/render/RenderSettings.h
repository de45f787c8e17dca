#pragma once
// The look of a scene: sky gradient, ambient light, distance fog and the shadow quality switch.
// One per scene (the first enabled one counts); a scene without one looks like a sunny day.
// Code reaches it with RenderSettings::of(scene), which adds one when the scene has none.
//
//   {"type": "RenderSettings", "SkyColor": "#5dabf9", "FogEnd": 180, "ShadowQuality": "Off"}
// The night palette comes from code (RenderSettings::of(scene).night()) or the "Night" method.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Scene;

enum class ShadowQuality { Off, Low, High };
enum class SkyPreset { Day, Night };

template <>
struct EnumNames<ShadowQuality> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};
template <>
struct EnumNames<SkyPreset> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

// The values, apart from the component, so a scene without settings can use the defaults.
struct Environment {
    // Colours are sRGB.
    glm::vec4 skyColor{0.36f, 0.67f, 0.98f, 1.0f};            // straight up
    glm::vec4 horizonColor{0.80f, 0.91f, 0.99f, 1.0f};        // at the horizon
    glm::vec4 ambientSkyColor{0.64f, 0.74f, 0.88f, 1.0f};     // light from above
    glm::vec4 ambientGroundColor{0.62f, 0.56f, 0.46f, 1.0f};  // light bounced from below
    float ambientIntensity = 1.0f;
    bool fog = true;
    glm::vec4 fogColor{0.80f, 0.91f, 0.99f, 1.0f};
    float fogStart = 70.0f;  // metres from the camera
    float fogEnd = 260.0f;
    // Above 0, the fog follows the view: a camera further than this from the ground point at the
    // centre of the view pushes the fog back by the difference, so a camera pulled far back (a
    // grown monster) still sees the city it looks at as clearly as a near one.
    float fogViewDistance = 0.0f;
    ShadowQuality shadowQuality = ShadowQuality::High;
    float shadowDistance = 80.0f;  // shadows are drawn this far from the camera

    // The built-in day and night palettes (sky, ambient light, fog colour).
    void applyPreset(SkyPreset preset);
    // Fog start and end (metres from the camera) for a camera at cameraPos looking along forward.
    glm::vec2 fogRange(const glm::vec3& cameraPos, const glm::vec3& forward) const;
};

class RenderSettings : public Component, public Environment {
public:
    void day() { applyPreset(SkyPreset::Day); }
    void night() { applyPreset(SkyPreset::Night); }

    // The scene's settings, made on a new object "Render Settings" when there are none.
    static RenderSettings& of(Scene& scene);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
