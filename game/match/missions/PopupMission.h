#pragma once
// The mission popup that opens a campaign level: the level, the mission's picture and sentence; the
// match goes on in slow motion (time scale 0.05) behind it until its button closes it.
//
// Content: {"type": "PopupMission", "PopupBase": "@", "TxtTitle": "@Panel/Title",
//           "TxtMission": "@Panel/Mission", "MissionList": ["@Panel/Missions/KillCitizen", ...],
//           "BrontakList": ["@Panel/Monsters/Monster_0", ...]}; its button calls PopupMission.Hide.
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupMission : public Tavrik::SingletonGame<PopupMission> {
public:
    // The match runs this much slower while the popup is open.
    static constexpr float SlowTimeScale = 0.05f;

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::ui::Text> TxtMission;
    // The picture of each mission type, indexed by GameEnum::GameType 0 to 4.
    std::vector<engine::Ref<engine::GameObject>> MissionList;
    // The picture of each monster, indexed by monster id (the level-up mission shows the equipped one).
    std::vector<engine::Ref<engine::GameObject>> BrontakList;

    void Show(int type, int maxValue);
    void Hide();

    // The sentence of a mission type with its target; empty for the types without a popup.
    static std::string MissionText(int type, int maxValue);
};
