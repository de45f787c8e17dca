#pragma once
// A scrolling view: its content (usually a child with a ListLayout) is dragged inside the element's
// rectangle, glides on after release and is held inside the view (a short list sticks to the top
// or left). Put a Mask on the same object to clip the rows. A drag that starts on a row's button
// cancels that button's press. Runs on unscaled time, so lists scroll in paused popups.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollList : public Component {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // part of the speed kept after one second

    // Moves the content by a distance in the view's units (clamped at the next layout).
    void scrollBy(glm::vec2 delta);
    // 0 shows the top (or left) end, 1 the bottom (or right) end.
    void scrollTo(float normalized);
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Called by the UI.
    void beginDrag();
    void drag(glm::vec2 delta, float dt);
    void endDrag();
    void step(float dt);
    // Keeps the content inside the view; true when it had to move.
    bool clamp();

private:
    glm::vec2 axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    float pendingTo_ = -1.0f;
};

}  // namespace engine::ui
