/*
 * Draws a marker as three copies of one shape, each smaller and painted over the last: outline,
 * colour, white core. The colour's alpha also scales the outline and the core, so the whole mark
 * fades together.
 */
#include "engine/ui/ShapeMark.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/IndicatorShapes.h"

namespace engine::ui {

ShapeMark::ShapeMark() {
    raycastTarget = false;
}

void ShapeMark::draw(DrawContext& ctx, const Rect& rect) {
    const glm::vec4 c = drawColor();
    if (c.a <= 0.0f) return;
    // The star and the triangle reach about 1.2 radii: keep them inside the rectangle.
    const float radius = std::min(rect.size().x, rect.size().y) * 0.5f / 1.25f;
    // A 100 by 60 rectangle gives radius 24 and outline 5.28; below a radius of about 6.8 the 1.5
    // minimum takes over.
    const float outline = std::max(radius * 0.22f, 1.5f);
    const glm::vec2 centre = rect.center();
    drawIndicatorShape(ctx, shape, centre, radius, glm::vec4(glm::vec3(outlineColor), outlineColor.a * c.a));
    drawIndicatorShape(ctx, shape, centre, radius - outline, c);
    drawIndicatorShape(ctx, shape, centre, (radius - outline) * 0.45f, glm::vec4(1.0f, 1.0f, 1.0f, c.a));
}

CHOMP_COMPONENT(ShapeMark, "ShapeMark") {
    type.inherit<Graphic>().field("Shape", &ShapeMark::shape).field("OutlineColor", &ShapeMark::outlineColor);
}

}  // namespace engine::ui
