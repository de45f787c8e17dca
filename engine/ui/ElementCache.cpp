/*
 * Matches the elements of a layout walk by position with those of the previous pass, reusing
 * component lookups and reporting whether placement or results changed. For each element the order
 * is next, then placementChanged, then store if the rectangle was made again.
 */
#include "engine/ui/ElementCache.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {

namespace {

// The same components, none of them on its way out (a lookup skips those).
bool sameComponents(const GameObject& o, const std::vector<ObjectId>& ids) {
    // Order counts too. A null component never matches, so such an object is looked up again each
    // pass.
    const auto& cs = o.components();
    if (cs.size() != ids.size()) return false;
    for (size_t i = 0; i < cs.size(); ++i)
        if (!cs[i] || cs[i]->id() != ids[i] || cs[i]->isDestroyed()) return false;
    return true;
}

}  // namespace

bool LaidOutElement::placementChanged(ObjectId parent, const Transform& t) {
    // An entry counts as changed until store has run once. All inputs are saved below even when a
    // change is already known, so the next pass compares against current values.
    bool changed = !laidOut_ || parent != parent_;
    parent_ = parent;
    if (const RectTransform* rt = rectTransform) {
        changed |= rt->anchorMin != anchorMin_ || rt->anchorMax != anchorMax_ || rt->pivot != pivot_ ||
                   rt->sizeDelta != sizeDelta_;
        anchorMin_ = rt->anchorMin;
        anchorMax_ = rt->anchorMax;
        pivot_ = rt->pivot;
        sizeDelta_ = rt->sizeDelta;
    }
    changed |= t.localPosition() != position_ || t.localRotation() != rotation_ || t.localScale() != scale_;
    position_ = t.localPosition();
    rotation_ = t.localRotation();
    scale_ = t.localScale();
    return changed;
}

bool LaidOutElement::store(const Rect& rect, const glm::mat4& toCanvas) {
    const bool differs = !laidOut_ || rect.min != rect_.min || rect.max != rect_.max || toCanvas != toCanvas_;
    rect_ = rect;
    toCanvas_ = toCanvas;
    laidOut_ = true;
    return differs;
}

LaidOutElement& ElementCache::next(GameObject& o) {
    if (met_ == entries_.size()) entries_.emplace_back();
    LaidOutElement& e = entries_[met_++];
    // An object inserted early in the walk shifts the rest: after A, B, C, a walk of A, X, B, C
    // reuses only A.
    if (e.object_ == o.id() && sameComponents(o, e.componentIds_)) return e;
    e.object_ = o.id();
    // Forces a new layout, since the stored rectangle may belong to another object.
    e.laidOut_ = false;
    e.componentIds_.clear();
    for (auto& c : o.components()) e.componentIds_.push_back(c ? c->id() : ObjectId{});
    e.canvas = o.getComponent<Canvas>();
    e.rectTransform = o.getComponent<RectTransform>();
    e.graphic = o.getComponent<Graphic>();
    e.list = o.getComponent<ListLayout>();
    e.mask = o.getComponent<Mask>();
    e.scroll = o.getComponent<ScrollList>();
    e.button = o.getComponent<Button>();
    e.field = o.getComponent<InputField>();
    return e;
}

void ElementCache::endPass() {
    // Component pointers in skipped entries go unchecked, so the entries must not match in a later
    // pass. Clearing the id ensures that while keeping their storage for reuse.
    for (size_t i = met_; i < entries_.size(); ++i) entries_[i].object_ = ObjectId{};
}

void ElementCache::clear() {
    entries_.clear();
    met_ = 0;
}

}  // namespace engine::ui
