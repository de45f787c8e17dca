/*
 * Sets the login badge from LoginRewardModels::IsNotify, negated: a true answer there turns the
 * badge off.
 */
#include "frontend/NotifyLoginUI.h"

#include "core/UiUtils.h"
#include "data/LoginRewardModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(NotifyLoginUI, "NotifyLoginUI") {
    type.field("Notify", &NotifyLoginUI::Notify);
}

void NotifyLoginUI::Check() {
    UiUtils::SetActive(Notify, !LoginRewardModels::IsNotify());
}
