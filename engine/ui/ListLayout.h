#pragma once
// Stacks the active children one after another in sibling order (top to bottom, or left to right),
// so that moving a row first or last among its siblings moves it on screen. With fitContent the
// element grows along the stacking axis to hold them all (the content of a scroll list).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine::ui {

class RectTransform;

enum class ListDirection { Vertical, Horizontal };

class ListLayout : public Component {
public:
    ListDirection direction = ListDirection::Vertical;
    float spacing = 0.0f;
    glm::vec4 padding{0.0f};  // left, bottom, right, top
    bool fitContent = true;
    bool stretchChildren = false;  // children take the full cross size

    // Places the children inside this element's rectangle (called by the layout pass, before the
    // children are laid out).
    void arrange(RectTransform* self);
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ListDirection> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {{"Vertical", 0}, {"Horizontal", 1}};
        return e;
    }
};
