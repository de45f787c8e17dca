#pragma once
// Building blocks of the canvases the desktop services draw themselves (the house ads, the review
// panel): rect-placed objects, images, labels and buttons, made from code.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Scene;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace overlay {

// An object placed on its parent: anchored at `anchor`, `size` big, `position` off the anchor.
GameObject& node(Scene& scene, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 position = glm::vec2(0.0f), glm::vec2 pivot = glm::vec2(0.5f));
// An object covering its parent but for the margins.
GameObject& stretched(Scene& scene, Transform& parent, const char* name, glm::vec4 margins = glm::vec4(0.0f));
// A picture (a sliced one with a border); `catches`: it takes presses.
ui::Image& image(GameObject& o, glm::vec4 color, const char* sprite = nullptr, float border = 0.0f,
                 float borderScale = 1.0f, bool catches = false);
// A label that shrinks to fit its box, down to half its size.
ui::Text& text(GameObject& o, const std::string& s, float size, glm::vec4 color, bool bold = true,
               float outline = 0.0f, glm::vec4 outlineColor = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
void button(GameObject& o, std::function<void()> action);

}  // namespace overlay
}  // namespace engine
