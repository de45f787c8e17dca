/*
 * Drives buttons and text fields from code: each call scans the scene's widgets, passes over
 * hidden or non-interactable ones and acts on the first match.
 */
#include "engine/ui/UiTesting.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

Button* findButton(Scene& scene, std::string_view name) {
    for (Button* b : scene.findObjectsOfType<Button>())
        if (b->gameObject().name() == name && b->isActiveAndEnabled() && b->interactable()) return b;
    return nullptr;
}

bool pressButton(Scene& scene, std::string_view name) {
    Button* b = findButton(scene, name);
    return b && b->click();
}

bool typeInto(Scene& scene, std::string_view name, std::string_view utf8, bool submit) {
    for (InputField* f : scene.findObjectsOfType<InputField>()) {
        // An unusable field does not end the search, so a later usable one of the same name still
        // gets the text.
        if (f->gameObject().name() != name || !f->isActiveAndEnabled() || !f->interactable) continue;
        f->focus();
        f->insert(utf8);
        if (submit) f->submit();
        return true;
    }
    return false;
}

}  // namespace engine::ui
