/*
 * Moves a content element inside a view by changing its anchored position. Drags and glide steps
 * shift it at once without looking at the bounds; clamp(), which works on the rectangles of the
 * last layout, pulls it back and carries out a jump requested through scrollTo(). Velocity ties
 * the calls together: dragging builds it, step() spends it, and a correction at a bound clears it
 * on that axis.
 */
#include "engine/ui/ScrollList.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
// Content corners in the view's own space.
Rect contentInView(const RectTransform& view, const RectTransform& content) {
    glm::mat4 toView = glm::inverse(view.toCanvas()) * content.toCanvas();
    const Rect& r = content.rect();
    glm::vec2 c[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    // Starts inside out, so the first corner sets both bounds. All four corners are needed because
    // rotation can make any of them the extreme one.
    Rect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (auto& p : c) {
        glm::vec2 q(toView * glm::vec4(p, 0, 1));
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}
}  // namespace

void ScrollList::scrollBy(glm::vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    c->setAnchoredPosition(c->anchoredPosition() + delta * axes());
}

void ScrollList::scrollTo(float normalized) {
    // Stored rather than applied, because the target depends on the laid-out sizes; clamp() resets
    // it to -1, which means no request.
    pendingTo_ = std::clamp(normalized, 0.0f, 1.0f);
    velocity_ = glm::vec2(0.0f);
}

void ScrollList::beginDrag() {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollList::drag(glm::vec2 delta, float dt) {
    scrollBy(delta);
    // Averages the new speed with the old to smooth jitter: from rest, 10 units in 0.02 s is 500
    // units/s and gives 250, and the next equal move gives 375.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, delta * axes() / dt, 0.5f);
}

void ScrollList::endDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollList::step(float dt) {
    if (dragging_ || dt <= 0.0f) return;
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    scrollBy(velocity_ * dt);
    // Raising to dt makes the decay independent of frame rate: at 0.135, two half-second steps of
    // about 0.367 leave the same share as one full second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

bool ScrollList::clamp() {
    RectTransform* c = content.get();
    auto* view = gameObject().getComponent<RectTransform>();
    if (!c || !view) return false;
    Rect v = view->rect();
    Rect r = contentInView(*view, *c);
    glm::vec2 shift(0.0f);
    if (vertical) {
        // With a view of 0..200, content 500 high and a request of 0.5, the content top goes to
        // 350 and its bottom to -150, half of the 300 hidden units.
        if (pendingTo_ >= 0.0f && r.height() > v.height()) {
            // 0: content top at the view top; 1: content bottom at the view bottom.
            float topAt = v.max.y + pendingTo_ * (r.height() - v.height());
            shift.y = topAt - r.max.y;
        } else if (r.height() <= v.height())
            shift.y = v.max.y - r.max.y;
        else if (r.max.y < v.max.y)
            shift.y = v.max.y - r.max.y;
        else if (r.min.y > v.min.y)
            shift.y = v.min.y - r.min.y;
    }
    if (horizontal) {
        if (pendingTo_ >= 0.0f && r.width() > v.width()) {
            float leftAt = v.min.x - pendingTo_ * (r.width() - v.width());
            shift.x = leftAt - r.min.x;
        } else if (r.width() <= v.width())
            shift.x = v.min.x - r.min.x;
        else if (r.min.x > v.min.x)
            shift.x = v.min.x - r.min.x;
        else if (r.max.x < v.max.x)
            shift.x = v.max.x - r.max.x;
    }
    pendingTo_ = -1.0f;
    if (std::abs(shift.x) < 1e-3f && std::abs(shift.y) < 1e-3f) return false;
    if (std::abs(shift.x) >= 1e-3f) velocity_.x = 0.0f;
    if (std::abs(shift.y) >= 1e-3f) velocity_.y = 0.0f;
    c->setAnchoredPosition(c->anchoredPosition() + shift);
    return true;
}

CHOMP_COMPONENT(ScrollList, "ScrollList") {
    type.field("Content", &ScrollList::content)
        .field("Vertical", &ScrollList::vertical)
        .field("Horizontal", &ScrollList::horizontal)
        .field("Inertia", &ScrollList::inertia)
        .field("DecelerationRate", &ScrollList::decelerationRate);
}

}  // namespace engine::ui
