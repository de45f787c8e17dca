/*
 * Shows the quest badge exactly when QuestModels::IsNotify is true; it changes only when Check
 * runs.
 */
#include "frontend/NotifyQuestUI.h"

#include "core/UiUtils.h"
#include "data/QuestModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(NotifyQuestUI, "NotifyQuestUI") {
    type.field("Notify", &NotifyQuestUI::Notify);
}

void NotifyQuestUI::Check() {
    UiUtils::SetActive(Notify, QuestModels::IsNotify());
}
