/*
 * Builds UI objects from code. node and stretched create a child with a RectTransform, while
 * image, text and button each add one component to an object the caller already has. A pressable
 * picture is therefore a node that is passed to image and then to button.
 */
#include "engine/services/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::overlay {

GameObject& node(Scene& scene, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 position, glm::vec2 pivot) {
    GameObject& o = scene.createObject(name, &parent);
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.pivot = pivot;
    rt.place(anchor, size, position);
    return o;
}

GameObject& stretched(Scene& scene, Transform& parent, const char* name, glm::vec4 margins) {
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<ui::RectTransform>().stretch(margins);
    return o;
}

ui::Image& image(GameObject& o, glm::vec4 color, const char* sprite, float border, float borderScale,
                 bool catches) {
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    img.raycastTarget = catches;
    if (sprite) img.setSprite(std::string(sprite));
    // Without a border the image keeps its default type and borderScale has no effect.
    if (border > 0.0f) {
        img.type = ui::ImageType::Sliced;
        img.sliceBorder = glm::vec4(border);
        img.sliceScale = borderScale;
    }
    return img;
}

ui::Text& text(GameObject& o, const std::string& s, float size, glm::vec4 color, bool bold, float outline,
               glm::vec4 outlineColor) {
    auto& t = o.addComponent<ui::Text>();
    t.setText(s);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.outlineWidth = outline;
    t.outlineColor = outlineColor;
    t.shrinkToFit = true;
    // The floor follows the requested size: a label of 72 may shrink to 36 and no further.
    t.minFontSize = size * 0.5f;
    return t;
}

// Returns nothing, so the action has to be complete when it is passed in.
void button(GameObject& o, std::function<void()> action) {
    o.addComponent<ui::Button>().addListener(std::move(action));
}

}  // namespace engine::overlay
