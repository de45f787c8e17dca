#pragma once
// What the layout pass keeps of each element from one pass to the next, in the order of its walk:
// the element's UI components, looked up again only when the object met at that place or its list
// of components differs, and what its rectangle was made from, so that an element that did not
// move costs a few comparisons instead of lookups and matrix products. An entry is only ever
// reused by the pass right after the one that wrote it.
#include <cstddef>
#include <deque>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Graphic;
class InputField;
class ListLayout;
class Mask;
class RectTransform;
class ScrollList;

class LaidOutElement {
public:
    // The element's components (as GameObject::getComponent finds them), valid during the pass.
    Canvas* canvas = nullptr;
    RectTransform* rectTransform = nullptr;
    Graphic* graphic = nullptr;  // the first one
    ListLayout* list = nullptr;
    Mask* mask = nullptr;
    ScrollList* scroll = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;

    // True when the rectangle must be made again: the element is new at this place, under another
    // parent, or its RectTransform or local pose changed. Remembers what it was made from.
    bool placementChanged(ObjectId parent, const Transform& transform);
    // Keeps the result; true when it differs from the last one (the children then move too).
    bool store(const Rect& rect, const glm::mat4& toCanvas);
    const Rect& rect() const { return rect_; }
    const glm::mat4& toCanvas() const { return toCanvas_; }

private:
    friend class ElementCache;
    ObjectId object_;
    std::vector<ObjectId> componentIds_;  // the object's components when they were looked up
    bool laidOut_ = false;
    ObjectId parent_;
    glm::vec2 anchorMin_{0.0f}, anchorMax_{0.0f}, pivot_{0.0f}, sizeDelta_{0.0f};
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    Rect rect_;
    glm::mat4 toCanvas_{1.0f};
};

class ElementCache {
public:
    void beginPass() { met_ = 0; }
    // The entry of the next element of the walk.
    LaidOutElement& next(GameObject& object);
    // Forgets the entries the pass did not reach.
    void endPass();
    void clear();

    // The elements the last pass met, in walk order.
    size_t size() const { return met_; }
    LaidOutElement& operator[](size_t i) { return entries_[i]; }

private:
    std::deque<LaidOutElement> entries_;  // a deque: entries stay put while the walk adds more
    size_t met_ = 0;
};

}  // namespace engine::ui
