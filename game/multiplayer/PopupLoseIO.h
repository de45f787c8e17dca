#pragma once
// The knock-out screen of a multiplayer match: who did it (the rival's name, flag and monster, or
// the atom bomb), the meat paid; continue leads to the results.
//
// Content: {"type": "PopupLoseIO", "PopupBase": "@", "Flag": "@Panel/Killer/Flag",
//           "TxtRivalName": "@Panel/Killer/Name", "TxtMeat": "@Panel/Meat/Count",
//           "AtomBomb": "@Panel/Killer/AtomBomb", "DinoList": ["@Panel/Killer/Dinos/Dino_0", ...]};
//           the continue button calls PopupLoseIO.OnClickContinue.
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupLoseIO : public Tavrik::SingletonGame<PopupLoseIO> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Text> TxtRivalName;
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::GameObject> AtomBomb;
    // One picture per roster id, all hidden in the template.
    std::vector<engine::Ref<engine::GameObject>> DinoList;

    void Show();
    void OnClickContinue();

private:
    bool _shown = false;
    bool _continued = false;
};
