/*
 * Opens the menu's popups and panels through their singletons and, on first run, acts on the
 * return request that a match left in GameSave::BackType.
 */
#include "scenes/MenuScene.h"

#include "audio/SoundUtils.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "frontend/BrontakUI.h"
#include "frontend/PanelUpgradeUI.h"
#include "frontend/PopupLoginReward.h"
#include "frontend/PopupQuest.h"
#include "frontend/PopupSettings.h"
#include "frontend/PopupShop.h"

CHOMP_COMPONENT(MenuScene, "MenuScene") {
    type.method("OnClickSetting", &MenuScene::OnClickSetting)
        .method("OnClickShop", &MenuScene::OnClickShop)
        .method("OnClickBrontak", &MenuScene::OnClickBrontak)
        .method("OnClickLoginReward", &MenuScene::OnClickLoginReward)
        .method("OnClickQuest", &MenuScene::OnClickQuest);
}

void MenuScene::onCreate() {
    MonoBase::onCreate();
    SoundUtils::Menu();
}

void MenuScene::onStart() {
    if (GameSave::BackType != GameEnum::BackMenuType::Upgrade) return;
    // Cleared before the panel opens, so the next visit to the menu does not open it again. Values
    // other than Upgrade were left untouched by the return above.
    GameSave::BackType = GameEnum::BackMenuType::None;
    // Selects the equipped monster before the panel is shown; OnClickBrontak opens the same panel
    // without selecting one.
    BrontakUI::Instance().SetIndexId(DinoModels::GetData().DinoEquipId);
    PanelUpgradeUI::Instance().Show();
}

void MenuScene::OnClickSetting() {
    PopupSettings::Instance().Show();
}

void MenuScene::OnClickShop() {
    PopupShop::Instance().Show();
}

void MenuScene::OnClickBrontak() {
    PanelUpgradeUI::Instance().Show();
}

void MenuScene::OnClickLoginReward() {
    PopupLoginReward::Instance().Show();
}

void MenuScene::OnClickQuest() {
    PopupQuest::Instance().Show();
}
