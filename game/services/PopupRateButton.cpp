/*
 * Passes the Id set in the content to the shared PopupRate when its button is clicked.
 */
#include "services/PopupRateButton.h"

#include "engine/core/ComponentRegistry.h"
#include "services/PopupRate.h"

CHOMP_COMPONENT(PopupRateButton, "PopupRateButton") {
    type.field("Id", &PopupRateButton::Id).method("Click", &PopupRateButton::Click);
}

void PopupRateButton::Click() {
    PopupRate::Instance().OnClick(Id);
}
