#pragma once
// Base of everything a canvas draws (images, text labels). Colour with alpha (fade tweens drive
// alpha()/setAlpha()), and whether the element catches the pointer (and so blocks what lies under it).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

struct DrawContext {
    UiDrawList& list;     // its matrix maps element space to clip space
    float pixelsPerUnit;  // screen pixels per element unit (picks the glyph size)
    double time;          // unscaled seconds (caret blink)
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    // The colour drawn: the own colour times the tint of a button's state.
    glm::vec4 drawColor() const { return color * tint_; }
    void setTint(const glm::vec4& tint) { tint_ = tint; }
    const glm::vec4& tint() const { return tint_; }

    // Adds the element's shapes for its rectangle (element space).
    virtual void draw(DrawContext& ctx, const Rect& rect) = 0;

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine::ui
