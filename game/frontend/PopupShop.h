#pragma once
// The shop: for now the daily free meat for a rewarded ad.
//
// Content: {"type": "PopupShop", "PopupBase": "@", "FreeMeatSlot": "@Panel/FreeMeat"}
#include "core/SingletonGame.h"
#include "ui/PopupBase.h"

class ShopPackFreeMeatSlot;

class PopupShop : public Tavrik::SingletonGame<PopupShop> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<ShopPackFreeMeatSlot> FreeMeatSlot;

    void Show();
    void Hide();
};
