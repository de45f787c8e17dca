#pragma once
// The marker shapes (a TargetIndicator's, a ShapeMark's) as filled triangles in element space.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TargetIndicator.h"

namespace engine::ui {

namespace shapes {
// Triangles from centre to each pair of neighbouring rim points.
void fan(DrawContext& ctx, glm::vec2 centre, const std::vector<glm::vec2>& rim, glm::vec4 color);
// A regular polygon (or a star with inner radius) around centre, first corner straight up.
std::vector<glm::vec2> polygon(glm::vec2 centre, float radius, int corners, float inner = 0.0f,
                               float turn = 0.0f);
}  // namespace shapes

// The shape filled in colour, about radius from its centre to its rim.
void drawIndicatorShape(DrawContext& ctx, IndicatorShape shape, glm::vec2 centre, float radius,
                        glm::vec4 color);

}  // namespace engine::ui
