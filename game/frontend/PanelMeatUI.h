#pragma once
// The menu's meat counter. Every change of meat made in the menu goes through UpdateMeat, so the
// figure and an open upgrade panel (its prices and offers) follow the new total.
//
// Content: {"type": "PanelMeatUI", "TxtMeat": "@Meat/Count"}
#include "core/SingletonGame.h"
#include "engine/ui/Text.h"

class PanelMeatUI : public Tavrik::SingletonGame<PanelMeatUI> {
public:
    engine::Ref<engine::ui::Text> TxtMeat;

    void onStart() override;
    // Adds meat (negative to spend; the total never goes below 0) and saves.
    void UpdateMeat(int meat);
    void Refresh();
};
