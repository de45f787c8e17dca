/*
 * Fills the popup from the mission type, its target, the saved level number and the equipped
 * monster, and slows the match while it is open. Show and Hide are a pair: Hide restores the time
 * scale and the game's UI that Show changed. Pictures are picked by index, so the order of both
 * lists in the content must match the mission types and the monster ids.
 */
#include "match/missions/PopupMission.h"

#include <string>

#include "core/GameEnum.h"
#include "core/UiManager.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(PopupMission, "PopupMission") {
    type.field("PopupBase", &PopupMission::PopupBase)
        .field("TxtTitle", &PopupMission::TxtTitle)
        .field("TxtMission", &PopupMission::TxtMission)
        .field("MissionList", &PopupMission::MissionList)
        .field("BrontakList", &PopupMission::BrontakList);
    type.method("Hide", &PopupMission::Hide);
}

namespace {

// Shows the entry at `index` and hides the others, so only one picture is ever up.
void showOnly(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    // An index that fits no entry, such as -1 or one past the end, hides the whole list.
    for (size_t i = 0; i < list.size(); ++i)
        if (engine::GameObject* o = list[i].get()) o->setActive(static_cast<int>(i) == index);
}

}  // namespace

std::string PopupMission::MissionText(int type, int maxValue) {
    const std::string n = std::to_string(maxValue);
    switch (static_cast<GameEnum::GameType>(type)) {
        case GameEnum::GameType::KillCitizen:
            return "杀 " + n + " 玩家.";
        case GameEnum::GameType::KillRival:
            return "杀 " + n + " 敌人.";
        case GameEnum::GameType::LevelUp:
            return "将怪物升级到等级 " + n;
        case GameEnum::GameType::DestroyBuilding:
            return "Destroy " + n + " 建筑";
        case GameEnum::GameType::FleeBomb:
            return "Run away from " + n + " rocket";
        default:
            return "";
    }
}

void PopupMission::Show(int type, int maxValue) {
    engine().time().setTimeScale(SlowTimeScale);
    if (::PopupBase* base = PopupBase.get()) base->Show();
    if (engine::ui::Text* title = TxtTitle.get())
        title->setText("关卡 " + std::to_string(GameSave::GetCurrentLevel()) + " 任务");
    showOnly(MissionList, type);
    if (engine::ui::Text* mission = TxtMission.get()) mission->setText(MissionText(type, maxValue));
    // Only the level-up mission passes a monster id; the other types pass -1, so no monster
    // picture stays up.
    showOnly(BrontakList,
             type == static_cast<int>(GameEnum::GameType::LevelUp) ? DinoModels::GetData().DinoEquipId : -1);
    UiManager::Instance().Visible(false);
}

void PopupMission::Hide() {
    // Sets normal speed outright; the scale that was in force before Show is not remembered.
    engine().time().setTimeScale(1.0f);
    UiManager::Instance().Visible(true);
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}
