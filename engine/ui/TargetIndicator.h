#pragma once
// Marks the object it sits on for a TargetIndicatorLayer on a screen canvas: a small shape over the
// object while it is on screen, and an arrow at the screen edge pointing toward it while it is off
// screen (or behind the camera), with the same shape in the arrow so it reads without colour.
// Disable the component to hide the marker.
//
//   {"type": "TargetIndicator", "Offset": [0, 6, 0], "Shape": "Star", "OnScreenColor": "#ff3b30"}
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine::ui {

enum class IndicatorShape { Circle, Triangle, Square, Diamond, Pentagon, Hexagon, Star, Cross, Ring };

class TargetIndicator : public Component {
public:
    // World offset from the object's position to where the marker points (over a head).
    glm::vec3 offset{0.0f};
    IndicatorShape shape = IndicatorShape::Circle;
    glm::vec4 onScreenColor{1.0f};
    glm::vec4 offScreenColor{1.0f};
    bool showOnScreen = true;
    bool showOffScreen = true;
    // Canvas units across the shape; the edge arrow is drawn around a shape of this size.
    float size = 40.0f;

    glm::vec3 worldPoint() const;

    void onEnable() override;
    void onDisable() override;

    // The live indicators of a scene, in the order they were enabled.
    static std::vector<TargetIndicator*> live(const Scene& scene);

private:
    static std::vector<Ref<TargetIndicator>>& registry();
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::IndicatorShape> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {
            {"Circle", 0},  {"Triangle", 1}, {"Square", 2}, {"Diamond", 3}, {"Pentagon", 4},
            {"Hexagon", 5}, {"Star", 6},     {"Cross", 7},  {"Ring", 8}};
        return e;
    }
};
