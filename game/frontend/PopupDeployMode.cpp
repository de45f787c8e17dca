/*
 * Offers the choice between the campaign and the multiplayer mode. Show reads the highest level
 * reached and sets the level text and the multiplayer lock from it. A campaign press stores the
 * mode and the level to play before the deploy circle opens, and a multiplayer press repeats the
 * lock test before it goes on to the lobby popup.
 */
#include "frontend/PopupDeployMode.h"

#include <algorithm>
#include <string>

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/VumExecute.h"
#include "services/AdsManager.h"
#include "ui/DeployCircleUI.h"

CHOMP_COMPONENT(PopupDeployMode, "PopupDeployMode") {
    type.field("PopupBase", &PopupDeployMode::PopupBase)
        .field("TxtCampaignLevel", &PopupDeployMode::TxtCampaignLevel)
        .field("TxtMultiPlayerLock", &PopupDeployMode::TxtMultiPlayerLock)
        .field("MultiPlayerMask", &PopupDeployMode::MultiPlayerMask);
    type.method("Show", &PopupDeployMode::Show)
        .method("Hide", &PopupDeployMode::Hide)
        .method("OnClickCampaign", &PopupDeployMode::OnClickCampaign)
        .method("OnClickMultiPlayer", &PopupDeployMode::OnClickMultiPlayer);
}

void PopupDeployMode::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    const int maxLevel = GameModels::GetGameData().MaxLevel;
    UiUtils::SetKey(TxtCampaignLevel, "deploy.current_level", {{"n", maxLevel}});
    // The required level itself is still locked: with a requirement of 10, level 10 keeps the lock
    // and level 11 opens the mode.
    const bool locked = maxLevel <= Constants::MultiPlayerRequire;
    if (locked)
        UiUtils::SetKey(TxtMultiPlayerLock, "deploy.multiplayer_lock",
                        {{"n", Constants::MultiPlayerRequire}});
    // Set in both directions on every Show, so a lock left from an earlier opening goes away once
    // the level is reached.
    if (engine::ui::Text* lock = TxtMultiPlayerLock.get()) lock->gameObject().setActive(locked);
    UiUtils::SetActive(MultiPlayerMask, locked);
}

void PopupDeployMode::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}

void PopupDeployMode::OnClickCampaign() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    const int maxLevel = GameModels::GetGameData().MaxLevel;
    // Keeps the level to play inside the campaign: a stored 0 starts level 1, and a value past the
    // last level starts the last one. The stored highest level is not changed.
    GameSave::SetCurrentLevel(std::clamp(maxLevel, 1, Constants::MaxLevel));
    if (maxLevel > 1 && !VumGame::VumExecute::IsOpenGame) AdsManager::Instance().ShowInter();
    DeployCircleUI::Instance().Show();
}

void PopupDeployMode::OnClickMultiPlayer() {
    // The same test as in Show, so the lock holds even if the mask does not cover the button.
    if (GameModels::GetGameData().MaxLevel <= Constants::MultiPlayerRequire) return;
    OpenMultiPlayerLobby();
}

void PopupDeployMode::OpenMultiPlayerLobby() {
    Hide();
    PopupMultiPlayerConfig::Instance().Show();
}
