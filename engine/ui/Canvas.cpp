/*
 * Computes how many pixels a canvas unit covers and registers the canvas with its scene's UiSystem
 * while it is enabled. The scale depends only on the screen size passed in and the canvas's own
 * fields.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::scaleFactor(glm::vec2 screen) const {
    // Keeps the divisions below from meeting a zero or negative reference size.
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (scaleMode) {
        case CanvasScale::Expand:
            // A 1920 x 1080 window against 1080 x 1920 gives 1.78 and 0.5625; the smaller one
            // makes the full height fit.
            return std::min(sx, sy);
        case CanvasScale::MatchWidthOrHeight: {
            // Blended in log space, so 0.5 treats doubling the width like doubling the height.
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With those same ratios and m = 0.5 the result is 1.0, where a plain average would
            // give 1.17.
            return std::exp2(std::log2(sx) * (1.0f - m) + std::log2(sy) * m);
        }
        case CanvasScale::ConstantPixelSize:
            return pixelScale > 0.0f ? pixelScale : 1.0f;
    }
    return 1.0f;
}

void Canvas::onEnable() {
    UiSystem::of(scene()).add(*this);
}
void Canvas::onDisable() {
    UiSystem::of(scene()).remove(*this);
}

CHOMP_COMPONENT(Canvas, "Canvas") {
    type.field("Mode", &Canvas::mode)
        .field("SortOrder", &Canvas::sortOrder)
        .field("OverrideSorting", &Canvas::overrideSorting)
        .field("ReferenceResolution", &Canvas::referenceResolution)
        .field("ScaleMode", &Canvas::scaleMode)
        .field("MatchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("PixelScale", &Canvas::pixelScale)
        .field("WorldUnitsPerUnit", &Canvas::worldUnitsPerUnit)
        .field("FaceCamera", &Canvas::faceCamera);
}

}  // namespace engine::ui
