/*
 * Presents the mission of a counting level while the match crawls on behind it. Show slows time,
 * fills in the title, sentence and pictures for the mission type and hides the elements UiManager
 * controls; Hide restores time and those elements and closes the popup. The mission type serves
 * both as the key to the sentence and as the index of the picture.
 */
#include "match/missions/PopupMission.h"

#include <string>

#include "core/GameEnum.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/text/Strings.h"
#include "match/hud/UiManager.h"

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
    // An index that matches no entry, such as -1, hides the whole list.
    for (size_t i = 0; i < list.size(); ++i)
        if (engine::GameObject* o = list[i].get()) o->setActive(static_cast<int>(i) == index);
}

}  // namespace

std::string PopupMission::MissionText(int type, int maxValue) {
    switch (static_cast<GameEnum::GameType>(type)) {
        case GameEnum::GameType::KillCitizen:
            return engine::Strings::text("mission.kill_citizen", {{"n", maxValue}});
        case GameEnum::GameType::KillRival:
            return engine::Strings::text("mission.kill_rival", {{"n", maxValue}});
        case GameEnum::GameType::LevelUp:
            return engine::Strings::text("mission.level_up", {{"n", maxValue}});
        case GameEnum::GameType::DestroyBuilding:
            return engine::Strings::text("mission.destroy_building", {{"n", maxValue}});
        case GameEnum::GameType::FleeBomb:
            return engine::Strings::text("mission.flee_bomb", {{"n", maxValue}});
        default:
            return "";
    }
}

void PopupMission::Show(int type, int maxValue) {
    // At 0.05, twenty real seconds move the match on by one.
    engine().time().setTimeScale(SlowTimeScale);
    if (::PopupBase* base = PopupBase.get()) base->Show();
    if (engine::ui::Text* title = TxtTitle.get())
        title->setKey("mission.title", {{"level", GameSave::GetCurrentLevel()}});
    // The type is the index, so the pictures must be listed in GameType order; entries left empty
    // are skipped.
    showOnly(MissionList, type);
    if (engine::ui::Text* mission = TxtMission.get()) mission->setText(MissionText(type, maxValue));
    // Only the level-up mission shows a monster: with a DinoEquipId of 2 the third picture is up,
    // while for other types -1 clears whatever an earlier Show left visible.
    showOnly(BrontakList,
             type == static_cast<int>(GameEnum::GameType::LevelUp) ? DinoModels::GetData().DinoEquipId : -1);
    UiManager::Instance().Visible(false);
}

void PopupMission::Hide() {
    // Sets normal speed outright instead of restoring an earlier value, so closing this popup also
    // ends a slowdown or freeze set elsewhere.
    engine().time().setTimeScale(1.0f);
    UiManager::Instance().Visible(true);
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}
