/*
 * Turns anchors, pivot, size and position into an element's rectangle: the setters write these
 * inputs and layoutRect combines them with the parent's rectangle. The position has no field of
 * its own but lives in the Transform, while the computed rectangle and matrix are stored and
 * refreshed through the UI system when read.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Without a UiSystem in the scene nothing is refreshed, and the getters return the last stored
// values.
void RectTransform::layoutIfStale() const {
    if (const UiSystem* ui = scene().findSystem<UiSystem>()) ui->layoutIfStale();
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    glm::vec3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

void RectTransform::stretch(glm::vec4 m) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // With left 20, right 10 and pivot 0.5 in a parent 200 wide, the size comes to 170 and the
    // position to 5: the pivot lands at 105 and the box spans 20 to 190.
    sizeDelta = {-(m.x + m.z), -(m.y + m.w)};
    // The pivot's offset from its anchor point that puts the inset box in place.
    setAnchoredPosition({m.x * (1.0f - pivot.x) - m.z * pivot.x, m.y * (1.0f - pivot.y) - m.w * pivot.y});
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    setAnchoredPosition(position);
}

Rect layoutRect(const RectTransform* rt, const Rect& parent, glm::vec2& pivotInParent) {
    glm::vec2 aMin(0.0f), aMax(1.0f), pivot(0.5f), delta(0.0f), pos(0.0f);
    if (rt) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        delta = rt->sizeDelta;
        pos = rt->anchoredPosition();
    }
    glm::vec2 ps = parent.size();
    glm::vec2 boxMin = parent.min + aMin * ps;
    glm::vec2 boxMax = parent.min + aMax * ps;
    // A negative delta larger than the anchor box gives size zero rather than an inverted
    // rectangle.
    glm::vec2 size = glm::max(boxMax - boxMin + delta, glm::vec2(0.0f));
    pivotInParent = boxMin + (boxMax - boxMin) * pivot + pos;
    // Relative to the pivot: size 100 with pivot 0.5 gives -50 to 50, and pivotInParent says where
    // that origin sits.
    return Rect{-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

CHOMP_COMPONENT(RectTransform, "RectTransform") {
    type.field("AnchorMin", &RectTransform::anchorMin)
        .field("AnchorMax", &RectTransform::anchorMax)
        .field("Pivot", &RectTransform::pivot)
        .field("Size", &RectTransform::sizeDelta)
        .field("IgnoreLayout", &RectTransform::ignoreLayout)
        .property<glm::vec2>(
            "AnchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, const glm::vec2& p) { r.setAnchoredPosition(p); });
}

}  // namespace engine::ui
