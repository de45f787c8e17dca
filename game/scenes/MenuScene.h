#pragma once
// Driver of "MenuScene": starts the menu music when it is created and, when it first runs, consumes
// the one-shot request of GameSave::BackType left by the match (Upgrade: the monster lab opens on the
// equipped monster). Its operations are the menu's buttons.
//
// Content: {"type": "MenuScene"}; the buttons call MenuScene.OnClickSetting, OnClickShop,
// OnClickBrontak, OnClickLoginReward and OnClickQuest. The scene's SoundManager must come before
// it, so that the music finds a manager when the driver is created.
#include "core/MonoBase.h"

class MenuScene : public Tavrik::MonoBase {
public:
    void onCreate() override;
    void onStart() override;

    void OnClickSetting();
    void OnClickShop();
    void OnClickBrontak();
    void OnClickLoginReward();
    void OnClickQuest();
};
