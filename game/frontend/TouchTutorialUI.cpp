/*
 * Shows a hint panel at start and hides it on a click. Nothing is stored, so the hint returns each
 * time the object starts.
 */
#include "frontend/TouchTutorialUI.h"

#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(TouchTutorialUI, "TouchTutorialUI") {
    type.field("Panel", &TouchTutorialUI::Panel);
    type.method("OnClick", &TouchTutorialUI::OnClick);
}

void TouchTutorialUI::onStart() {
    UiUtils::SetActive(Panel, true);
}

void TouchTutorialUI::OnClick() {
    UiUtils::SetActive(Panel, false);
}
