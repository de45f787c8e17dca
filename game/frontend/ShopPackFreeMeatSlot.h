#pragma once
// The shop's free meat: 5000 meat once per calendar day, paid after a rewarded ad. The mask covers
// the row while today's gift has been taken.
//
// Content: {"type": "ShopPackFreeMeatSlot", "TxtMeat": ..., "Mask": ...}; its button calls
// ShopPackFreeMeatSlot.OnClick.
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ShopPackFreeMeatSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::GameObject> Mask;

    void Config();
    void OnClick();
    bool IsAvailable() const;

private:
    void onReward(int id);
};
