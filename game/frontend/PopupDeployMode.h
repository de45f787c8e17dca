#pragma once
// The deploy-mode popup: the campaign at the highest level reached and, from level 11 on, the
// multiplayer mode. The campaign goes through the deploy circle into "LoadingScene".
//
// Content: {"type": "PopupDeployMode", "PopupBase": "@", "TxtCampaignLevel": ..., "TxtMultiPlayerLock": ...,
//           "MultiPlayerMask": ...}; the buttons call PopupDeployMode.OnClickCampaign, OnClickMultiPlayer,
//           Hide.
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupDeployMode : public Tavrik::SingletonGame<PopupDeployMode> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtCampaignLevel;
    engine::Ref<engine::ui::Text> TxtMultiPlayerLock;
    engine::Ref<engine::GameObject> MultiPlayerMask;

    void Show();
    void Hide();
    void OnClickCampaign();
    // Opens the multiplayer lobby once the campaign is past level 10; below that nothing happens.
    void OnClickMultiPlayer();
    // The one way into the multiplayer lobby.
    void OpenMultiPlayerLobby();
};
