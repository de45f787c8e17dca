#pragma once
// The map choice inside the multiplayer lobby: map 1 always, map 2 once the campaign is past
// level 25. Choosing a map fills the room (PopupMultiPlayerConfig::Check).
//
// Content: {"type": "PanelChooseMapUI", "ButtonJoinMap2": "@Map2/Button", "Map2Mask": "@Map2/Mask",
//           "TxtRequire": "@Map2/Mask/Require"}; the map buttons call PanelChooseMapUI.OnClickJoinMap1
//           and OnClickJoinMap2.
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class PanelChooseMapUI : public Tavrik::MonoBase {
public:
    engine::Ref<engine::GameObject> ButtonJoinMap2;
    engine::Ref<engine::GameObject> Map2Mask;
    engine::Ref<engine::ui::Text> TxtRequire;

    void Show();
    void OnClickJoinMap1();
    // Does nothing while map 2 is locked.
    void OnClickJoinMap2();

    static bool IsMap2Open();
};
