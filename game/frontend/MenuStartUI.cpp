/*
 * Shows the saved meat and level, and starts the campaign from the play button. The label and the
 * button both take their level from PlayLevel, so they agree.
 */
#include "frontend/MenuStartUI.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(MenuStartUI, "MenuStartUI") {
    type.field("TxtMeat", &MenuStartUI::TxtMeat).field("TxtLevel", &MenuStartUI::TxtLevel);
    type.method("OnClickPlay", &MenuStartUI::OnClickPlay).method("Refresh", &MenuStartUI::Refresh);
}

void MenuStartUI::onStart() {
    Refresh();
}

void MenuStartUI::Refresh() {
    if (engine::ui::Text* meat = TxtMeat.get()) meat->setText(std::to_string(GameModels::GetGameData().Meat));
    if (engine::ui::Text* level = TxtLevel.get()) level->setText("关卡 " + std::to_string(PlayLevel()));
}

void MenuStartUI::OnClickPlay() {
    // Mode and level are set before the scene is asked for.
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    GameSave::SetCurrentLevel(PlayLevel());
    engine().loadScene(Constants::LoadingScene);
}

int MenuStartUI::PlayLevel() {
    // A saved 0 plays level 1, and a number past Constants::MaxLevel plays the last level.
    return std::clamp(GameModels::GetGameData().MaxLevel, 1, Constants::MaxLevel);
}
