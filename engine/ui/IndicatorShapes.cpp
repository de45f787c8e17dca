/*
 * Builds marker shapes from untextured triangles in one flat colour. Most cases compute a rim with
 * polygon() and fill it with fan(); the cross and the ring, which a single rim of that kind does
 * not describe, are put together from quads. The radius is scaled per shape, so pointed shapes
 * reach a little further out than the circle.
 */
#include "engine/ui/IndicatorShapes.h"

#include <cmath>

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// The corners must go round the outline in order: the split runs along a-c, and swapping two
// neighbours would fold the shape over itself.
void quad(DrawContext& ctx, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color) {
    const glm::vec2 uv[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    const glm::vec2 t1[3] = {a, b, c};
    const glm::vec2 t2[3] = {a, c, d};
    ctx.list.triangle(t1, uv, color, Shade::Solid, nullptr);
    ctx.list.triangle(t2, uv, color, Shade::Solid, nullptr);
}

}  // namespace

namespace shapes {

// The modulo joins the last rim point to the first, closing the shape; an empty rim draws nothing.
// Every rim point must be visible from the centre, which holds for a star as well as a convex
// polygon.
void fan(DrawContext& ctx, glm::vec2 centre, const std::vector<glm::vec2>& rim, glm::vec4 color) {
    const glm::vec2 uv[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    for (size_t i = 0; i < rim.size(); ++i) {
        const glm::vec2 p[3] = {centre, rim[i], rim[(i + 1) % rim.size()]};
        ctx.list.triangle(p, uv, color, Shade::Solid, nullptr);
    }
}

std::vector<glm::vec2> polygon(glm::vec2 centre, float radius, int corners, float inner, float turn) {
    std::vector<glm::vec2> rim;
    // A star alternates outer and inner points, so 5 corners give 10 points 36 degrees apart, the
    // odd ones at the inner radius. An inner radius of 0 means a plain polygon.
    const int n = inner > 0.0f ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const float r = (inner > 0.0f && i % 2) ? inner : radius;
        const float a = kPi / 2.0f + turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        rim.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return rim;
}

}  // namespace shapes

void drawIndicatorShape(DrawContext& ctx, IndicatorShape shape, glm::vec2 centre, float radius,
                        glm::vec4 color) {
    switch (shape) {
        case IndicatorShape::Circle:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius, 24), color);
            break;
        case IndicatorShape::Triangle:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius * 1.15f, 3), color);
            break;
        case IndicatorShape::Square:
            // An eighth of a turn moves the first corner off the vertical, so the sides lie level;
            // the diamond is the same polygon unturned.
            shapes::fan(ctx, centre, shapes::polygon(centre, radius * 1.05f, 4, 0.0f, kPi / 4.0f), color);
            break;
        case IndicatorShape::Diamond:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius * 1.15f, 4), color);
            break;
        case IndicatorShape::Pentagon:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius * 1.05f, 5), color);
            break;
        case IndicatorShape::Hexagon:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius, 6), color);
            break;
        case IndicatorShape::Star:
            shapes::fan(ctx, centre, shapes::polygon(centre, radius * 1.2f, 5, radius * 0.5f), color);
            break;
        case IndicatorShape::Cross: {
            const float w = radius * 0.38f, l = radius;
            quad(ctx, centre + glm::vec2(-w, -l), centre + glm::vec2(w, -l), centre + glm::vec2(w, l),
                 centre + glm::vec2(-w, l), color);
            quad(ctx, centre + glm::vec2(-l, -w), centre + glm::vec2(l, -w), centre + glm::vec2(l, w),
                 centre + glm::vec2(-l, w), color);
            break;
        }
        case IndicatorShape::Ring: {
            // Both rims have 24 points at the same angles, so equal indices face each other and
            // each quad spans the band between them.
            const std::vector<glm::vec2> out = shapes::polygon(centre, radius, 24);
            const std::vector<glm::vec2> in = shapes::polygon(centre, radius * 0.55f, 24);
            for (size_t i = 0; i < out.size(); ++i) {
                const size_t j = (i + 1) % out.size();
                quad(ctx, in[i], out[i], out[j], in[j], color);
            }
            break;
        }
    }
}

}  // namespace engine::ui
