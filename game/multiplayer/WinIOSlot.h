#pragma once
// One row of the multiplayer results: rank, flag, name, kills and level; a skull for a player who
// was knocked out.
//
// Content: {"type": "WinIOSlot", "TxtStt": "@Rank", "TxtUserName": "@Name", "TxtKill": "@Kill",
//           "TxtLevel": "@Level", "Flag": "@Flag", "SkullIcon": "@Skull"}
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DinoProfile;

class WinIOSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtStt;
    engine::Ref<engine::ui::Text> TxtUserName;
    engine::Ref<engine::ui::Text> TxtKill;
    engine::Ref<engine::ui::Text> TxtLevel;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::GameObject> SkullIcon;

    void Config(const DinoProfile& p);
};
