#pragma once
// Where a UI element sits inside its parent's rectangle: anchors (a point or a stretched box in the
// parent, 0..1), a pivot (0..1 of the element), a size added to the anchor box, and the anchored
// position, which is the object's Transform local x and y, so that position tweens move UI. The
// Transform's local rotation and scale turn and scale the element around its pivot (progress bars
// scale x with the pivot at the left). Canvas units have y up; (0, 0) is the parent's bottom-left.
//
// An element object without a RectTransform fills its parent.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    // A parent's ListLayout leaves this element where it is (backgrounds, headers of a list panel).
    bool ignoreLayout = false;

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // Fills the parent, inset by the margins (left, bottom, right, top).
    void stretch(glm::vec4 margins = glm::vec4(0.0f));
    // A fixed size at an anchor point.
    void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    // Results of the last layout (the UI lays out every frame, with or without a window, or on
    // demand, when these are read).
    // The element's rectangle in its own space, around the pivot.
    const Rect& rect() const {
        layoutIfStale();
        return rect_;
    }
    glm::vec2 size() const { return rect().size(); }
    // Element space to canvas units.
    const glm::mat4& toCanvas() const {
        layoutIfStale();
        return toCanvas_;
    }

    // Used by the layout pass.
    void setLayout(const Rect& r, const glm::mat4& toCanvas) {
        rect_ = r;
        toCanvas_ = toCanvas;
    }

private:
    void layoutIfStale() const;

    Rect rect_;
    glm::mat4 toCanvas_{1.0f};
};

// The rectangle and matrix an element gets inside a parent of rectangle `parent`.
Rect layoutRect(const RectTransform* rt, const Rect& parent, glm::vec2& pivotInParent);

}  // namespace engine::ui
