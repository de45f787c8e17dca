/*
 * Walks a list's children once in sibling order with a running cursor, writes each placed child's
 * anchors and anchored position, then sizes the list itself from where the cursor ends. A child's
 * size along the stack is read, not changed. The values written here are inputs that layoutRect
 * later turns into rectangles, so arranging has to come before the children's own layout.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Null means the child is passed over: inactive, without a RectTransform, or marked ignoreLayout.
RectTransform* laidOut(GameObject& o) {
    if (!o.activeSelf()) return nullptr;
    auto* rt = o.getComponent<RectTransform>();
    return rt && !rt->ignoreLayout ? rt : nullptr;
}

// A nested list whose rows are all hidden takes no room (a row of buttons that all went away).
bool emptyList(GameObject& o) {
    auto* list = o.getComponent<ListLayout>();
    if (!list || !list->enabled()) return false;
    for (Transform* child : o.transform().children())
        if (laidOut(child->gameObject())) return false;
    return true;
}
}  // namespace

void ListLayout::arrange(RectTransform* self) {
    const bool vertical = direction == ListDirection::Vertical;
    float cursor = vertical ? padding.w : padding.x;
    int placed = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        auto* rt = laidOut(o);
        if (!rt || emptyList(o)) continue;
        // Counted on placed children only, so a skipped child leaves no doubled gap.
        if (placed++ > 0) cursor += spacing;
        glm::vec2 pos = rt->anchoredPosition();
        if (vertical) {
            // Anchored to the top edge; the cross axis keeps the child's own anchors unless stretched.
            rt->anchorMin.y = rt->anchorMax.y = 1.0f;
            if (stretchChildren) {
                rt->anchorMin.x = 0.0f;
                rt->anchorMax.x = 1.0f;
                // The same inset formula as RectTransform::stretch, on the cross axis only.
                rt->sizeDelta.x = -(padding.x + padding.z);
                pos.x = padding.x * (1.0f - rt->pivot.x) - padding.z * rt->pivot.x;
            }
            float h = rt->sizeDelta.y;
            // Negative because y is up and the anchor is the top edge. With top padding 10,
            // spacing 5 and two rows 40 high with pivot 0.5, the rows land at -30 and -75.
            pos.y = -cursor - (1.0f - rt->pivot.y) * h;
            cursor += h;
        } else {
            rt->anchorMin.x = rt->anchorMax.x = 0.0f;
            if (stretchChildren) {
                rt->anchorMin.y = 0.0f;
                rt->anchorMax.y = 1.0f;
                rt->sizeDelta.y = -(padding.y + padding.w);
                pos.y = padding.y * (1.0f - rt->pivot.y) - padding.w * rt->pivot.y;
            }
            float w = rt->sizeDelta.x;
            pos.x = cursor + rt->pivot.x * w;
            cursor += w;
        }
        if (pos != rt->anchoredPosition()) rt->setAnchoredPosition(pos);
    }
    // The leading padding was the cursor's starting value, so this completes the full length; with
    // no child placed it is just the two paddings.
    cursor += vertical ? padding.y : padding.z;
    if (fitContent && self) {
        // Only along an axis whose anchors meet (a stretched axis takes its parent's size).
        if (vertical && self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = cursor;
        if (!vertical && self->anchorMin.x == self->anchorMax.x) self->sizeDelta.x = cursor;
    }
}

CHOMP_COMPONENT(ListLayout, "ListLayout") {
    type.field("Direction", &ListLayout::direction)
        .field("Spacing", &ListLayout::spacing)
        .field("Padding", &ListLayout::padding)
        .field("FitContent", &ListLayout::fitContent)
        .field("StretchChildren", &ListLayout::stretchChildren);
}

}  // namespace engine::ui
