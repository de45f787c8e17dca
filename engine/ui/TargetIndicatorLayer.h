#pragma once
// Draws every TargetIndicator of the scene on its screen canvas, seen from the main camera (or the
// one given): the indicator's shape over the object while the object is on screen, an arrow at the
// screen edge (EdgeMargin inside it) pointing toward it while it is off screen or behind the camera.
// Put it on an element that fills a screen-space canvas; it never catches the pointer.
//
//   {"name": "Indicators", "components": [{"type": "TargetIndicatorLayer", "EdgeMargin": 70}]}
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class TargetIndicator;

class TargetIndicatorLayer : public Graphic {
public:
    // Where a tracked point goes on the canvas.
    struct Placement {
        bool onScreen = false;
        glm::vec2 position{0.0f};  // element space: the marker, or the arrow's tip
        float angle = 0.0f;        // radians, from +x counter-clockwise: where the target lies (off screen)
    };

    Ref<Camera> camera;  // none: the scene's main camera
    float edgeMargin = 70.0f;
    // More room on some sides (left, bottom, right, top), to keep the arrows off a banner or a panel.
    glm::vec4 edgeInsets{0.0f};
    float outlineWidth = 5.0f;
    glm::vec4 outlineColor{0.1f, 0.1f, 0.1f, 0.85f};

    // Colour-safe markers (a player's choice): a thicker, opaque outline and a white core in every
    // shape, so markers read by shape and contrast alone.
    static bool colourSafe();
    static void setColourSafe(bool on);
    static constexpr float ColourSafeOutline = 1.8f;

    TargetIndicatorLayer();

    // clip: the point in the camera's clip space; area: the screen in element space. Off screen the
    // point is pushed along its direction from the screen's centre onto the area shrunk by margin
    // (and by insets: left, bottom, right, top); behind the camera the direction is mirrored back (a
    // point behind and to the right reads as right), and straight behind reads as down.
    static Placement place(const glm::vec4& clip, const Rect& area, float margin,
                           glm::vec4 insets = glm::vec4(0.0f));

    void draw(DrawContext& ctx, const Rect& rect) override;

private:
    float edgeWidth() const;
    glm::vec4 edgeColor() const;
    void drawMarker(DrawContext& ctx, const TargetIndicator& indicator, glm::vec2 at) const;
    void drawArrow(DrawContext& ctx, const TargetIndicator& indicator, const Placement& p) const;
};

}  // namespace engine::ui
