/*
 * Projects each live indicator of the scene through the camera and draws either a marker on the
 * object or an arrow near the screen edge. draw() works out the screen's area in element space,
 * place() turns a clip-space point into a position and angle without touching any state, and
 * drawMarker or drawArrow paints the result. Paint order matters throughout, since later shapes
 * cover earlier ones. A single colour-safe flag, shared by all layers, changes the outlines and
 * the marker's core.
 */
#include "engine/ui/TargetIndicatorLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/IndicatorShapes.h"
#include "engine/ui/TargetIndicator.h"

namespace engine::ui {

TargetIndicatorLayer::TargetIndicatorLayer() {
    raycastTarget = false;
}

TargetIndicatorLayer::Placement TargetIndicatorLayer::place(const glm::vec4& clip, const Rect& area,
                                                            float margin, glm::vec4 insets) {
    Placement out;
    const glm::vec2 centre = area.center();
    const glm::vec2 half = area.size() * 0.5f;
    constexpr float kEpsilon = 1e-5f;
    if (clip.w > kEpsilon) {
        const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        // Only x and y decide: depth is not tested, and the margin and insets do not count here,
        // so a marker may sit closer to the edge than an arrow would.
        if (std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f) {
            out.onScreen = true;
            out.position = centre + ndc * half;
            return out;
        }
    }
    // Off screen: the direction from the centre, in element units. Behind the camera the division by
    // a negative w would mirror it; dividing by |w| keeps left as left.
    glm::vec2 dir = glm::vec2(clip.x, clip.y) / std::max(std::abs(clip.w), kEpsilon) * half;
    // A target straight behind has no sideways direction; pointing down gives the steps below a
    // usable one.
    if (glm::length(dir) < kEpsilon) dir = glm::vec2(0.0f, -1.0f);
    // Room from the centre to each side of the inner rectangle (never past the centre).
    const float left = std::max(half.x - margin - insets.x, 1.0f),
                right = std::max(half.x - margin - insets.z, 1.0f);
    const float down = std::max(half.y - margin - insets.y, 1.0f),
                up = std::max(half.y - margin - insets.w, 1.0f);
    // How far dir can be scaled before it meets a vertical side. An axis with almost no movement
    // gets a huge factor so that it cannot be the limit.
    const float tx = std::abs(dir.x) > kEpsilon ? (dir.x > 0.0f ? right : left) / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > kEpsilon ? (dir.y > 0.0f ? up : down) / std::abs(dir.y) : 1e30f;
    // The smaller factor is the side met first. With half size 400 by 300, margin 70 and clip (2,
    // 1) at w 1, dir is (800, 300), tx 0.4125 and ty about 0.77, so the tip lands at (330, 123.75)
    // from the centre. A short dir, possible behind the camera, is stretched outward the same way.
    out.position = centre + dir * std::min(tx, ty);
    out.angle = std::atan2(dir.y, dir.x);
    return out;
}

void TargetIndicatorLayer::draw(DrawContext& ctx, const Rect&) {
    const Camera* cam = camera ? camera.get() : Camera::main(scene());
    if (!cam) return;
    // The screen in element space: clip space (-1..1) through the inverse of the draw matrix.
    const glm::mat4 toElement = glm::inverse(ctx.list.matrix());
    const glm::vec4 lo = toElement * glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
    const glm::vec4 hi = toElement * glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    // Min and max are taken again because the inverse matrix may flip an axis.
    const Rect area{glm::min(glm::vec2(lo), glm::vec2(hi)), glm::max(glm::vec2(lo), glm::vec2(hi))};
    const glm::mat4 viewProjection = cam->viewProjection();
    for (const TargetIndicator* indicator : TargetIndicator::live(scene())) {
        const Placement p =
            place(viewProjection * glm::vec4(indicator->worldPoint(), 1.0f), area, edgeMargin, edgeInsets);
        // With showOnScreen off, a visible target gets nothing at all; it does not fall back to an
        // arrow.
        if (p.onScreen && indicator->showOnScreen)
            drawMarker(ctx, *indicator, p.position);
        else if (!p.onScreen && indicator->showOffScreen)
            drawArrow(ctx, *indicator, p);
    }
}

namespace {
bool gColourSafe = false;
}

bool TargetIndicatorLayer::colourSafe() {
    return gColourSafe;
}

// Takes effect in every layer at its next draw, as the flag is read while drawing.
void TargetIndicatorLayer::setColourSafe(bool on) {
    gColourSafe = on;
}

float TargetIndicatorLayer::edgeWidth() const {
    return gColourSafe ? outlineWidth * ColourSafeOutline : outlineWidth;
}

glm::vec4 TargetIndicatorLayer::edgeColor() const {
    return gColourSafe ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : outlineColor;
}

void TargetIndicatorLayer::drawMarker(DrawContext& ctx, const TargetIndicator& indicator,
                                      glm::vec2 at) const {
    const float r = indicator.size * 0.5f;
    const float outline = edgeWidth();
    const glm::vec4 edge = edgeColor();
    // With size 40 and outline 5 the outline has radius 25 and the fill 20; colour-safe mode
    // widens the outline to 9 and adds a core of radius 9.
    drawIndicatorShape(ctx, indicator.shape, at, r + outline, edge);
    drawIndicatorShape(ctx, indicator.shape, at, r, indicator.onScreenColor);
    if (gColourSafe) drawIndicatorShape(ctx, indicator.shape, at, r * 0.45f, glm::vec4(1.0f));
}

void TargetIndicatorLayer::drawArrow(DrawContext& ctx, const TargetIndicator& indicator,
                                     const Placement& p) const {
    const float outline = edgeWidth();
    const glm::vec4 edge = edgeColor();
    // The tip at the placement, the badge with the shape just inside it.
    const glm::vec2 d(std::cos(p.angle), std::sin(p.angle));
    const glm::vec2 side(-d.y, d.x);
    const float r = indicator.size * 0.5f;
    const float badge = r * 1.45f;
    // For size 40, r is 20 and the badge radius 29, so the badge centre sits 47 behind the tip and
    // its rim 18 behind it.
    const glm::vec2 centre = p.position - d * (badge + r * 0.9f);
    const glm::vec2 uv[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    auto arrowHead = [&](float grow, glm::vec4 rgba) {
        const glm::vec2 tip = p.position + d * grow;
        // The base lies inside the badge and its corners fall almost on the rim, so head and badge
        // read as one shape. grow pushes the tip forward and the corners sideways, but leaves the
        // base line where it is.
        const glm::vec2 base = centre + d * (badge * 0.35f);
        const glm::vec2 t[3] = {tip, base + side * (badge * 0.95f + grow),
                                base - side * (badge * 0.95f + grow)};
        ctx.list.triangle(t, uv, rgba, Shade::Solid, nullptr);
    };
    // Both outlines go down before both fills; otherwise the badge's outline would cut across the
    // coloured head.
    arrowHead(outline * 1.6f, edge);
    shapes::fan(ctx, centre, shapes::polygon(centre, badge + outline, 24), edge);
    arrowHead(0.0f, indicator.offScreenColor);
    shapes::fan(ctx, centre, shapes::polygon(centre, badge, 24), indicator.offScreenColor);
    // The shape in white inside the coloured badge, outlined, so it reads without colour.
    drawIndicatorShape(ctx, indicator.shape, centre, r * 0.85f + outline * 0.6f, edge);
    // Already white in either mode, so colour-safe drawing changes only the edges of an arrow.
    drawIndicatorShape(ctx, indicator.shape, centre, r * 0.85f, glm::vec4(1.0f));
}

CHOMP_COMPONENT(TargetIndicatorLayer, "TargetIndicatorLayer") {
    type.inherit<Graphic>()
        .field("Camera", &TargetIndicatorLayer::camera)
        .field("EdgeMargin", &TargetIndicatorLayer::edgeMargin)
        .field("EdgeInsets", &TargetIndicatorLayer::edgeInsets)
        .field("OutlineWidth", &TargetIndicatorLayer::outlineWidth)
        .field("OutlineColor", &TargetIndicatorLayer::outlineColor);
}

}  // namespace engine::ui
