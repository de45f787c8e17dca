/*
 * Opens and closes the shop popup. Show configures the free-meat row on every opening, so its mask
 * and amount are set afresh and not kept from the last visit; Hide leaves the row alone.
 */
#include "frontend/PopupShop.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/ShopPackFreeMeatSlot.h"

CHOMP_COMPONENT(PopupShop, "PopupShop") {
    type.field("PopupBase", &PopupShop::PopupBase).field("FreeMeatSlot", &PopupShop::FreeMeatSlot);
    type.method("Show", &PopupShop::Show).method("Hide", &PopupShop::Hide);
}

void PopupShop::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    if (ShopPackFreeMeatSlot* slot = FreeMeatSlot.get()) slot->Config();
}

void PopupShop::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}
