#pragma once
// Setting a label or showing an object through a reference that content may leave unset: an unset
// or destroyed target is simply skipped, the way popups and panels fill themselves.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace UiUtils {

inline void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->setText(text);
}

// A label that reads its text from the current language and follows it.
inline void SetKey(const engine::Ref<engine::ui::Text>& label, const std::string& key,
                   engine::TextArgs args = {}) {
    if (engine::ui::Text* t = label.get()) t->setKey(key, std::move(args));
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace UiUtils
