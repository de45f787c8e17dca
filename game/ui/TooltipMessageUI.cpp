#include "ui/TooltipMessageUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {
engine::Routine HidePanel(engine::Ref<engine::GameObject> panel, float timeHide) {
    co_await engine::WaitSeconds{timeHide};
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}
}  // namespace

CHOMP_COMPONENT(TooltipMessageUI, "TooltipMessageUI") {
    type.field("Panel", &TooltipMessageUI::Panel).field("TxtMessage", &TooltipMessageUI::TxtMessage);
}

void TooltipMessageUI::Show(const std::string& message, float timeHide) {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    if (engine::ui::Text* text = TxtMessage.get()) text->setText(message);
    // Not restarted by name: an earlier timer still hides the panel when it runs out.
    startRoutine(HidePanel(Panel, timeHide));
}
