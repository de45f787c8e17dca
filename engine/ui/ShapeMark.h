#pragma once
// A marker shape on a panel (a ranking row's rival mark): the shape in the element's colour inside a
// dark outline, with a white core so it reads by shape and contrast alone, fitted to the rectangle.
//
//   {"type": "ShapeMark", "Shape": "Star", "Color": "#ff9500"}
#include "engine/ui/Graphic.h"
#include "engine/ui/TargetIndicator.h"

namespace engine::ui {

class ShapeMark : public Graphic {
public:
    IndicatorShape shape = IndicatorShape::Circle;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    ShapeMark();
    void draw(DrawContext& ctx, const Rect& rect) override;
};

}  // namespace engine::ui
