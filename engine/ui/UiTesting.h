#pragma once
// For headless tests and tools: find UI widgets by their object's name and use them as a player
// would, without a pointer.
//
//   ASSERT_TRUE(engine::ui::pressButton(scene, "ButtonNext"));
#include <string_view>

#include "engine/core/Scene.h"

namespace engine::ui {

class Button;
class InputField;

// The first active, interactable button on an object of that name; null when there is none.
Button* findButton(Scene& scene, std::string_view name);
// Clicks it; false when there is no active, interactable button of that name.
bool pressButton(Scene& scene, std::string_view name);
// Focuses the field, types the text (as typed input: limits and UTF-8 checks apply) and, when
// submit is set, presses Enter. False when there is no such active field.
bool typeInto(Scene& scene, std::string_view name, std::string_view utf8, bool submit = false);

}  // namespace engine::ui
