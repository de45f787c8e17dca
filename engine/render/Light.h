#pragma once
// The sun: a directional light shining along its object's forward (+z). The first enabled one
// lights the scene and casts the shadows. Scenes name its object "Directional Light".
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};  // sRGB
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 1: shadowed ground gets ambient light only
    float shadowBias = 1.0f;       // scales the depth and normal offsets against acne

    glm::vec3 direction() const;  // the way the light travels, unit length

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
