#pragma once
// The first-play hand: a brand-new player (highest level 1, hand never used) is pointed at the
// deploy button, and that first play skips the mode popup. The hand's overlay dims the whole menu;
// the deploy button is lifted over it on a drawing layer of its own.
//
// Content: {"type": "TutorialMenuUI", "HandTutorialPlay": "@Hand", "ButtonDeploy": "@Canvas/ButtonDeploy"};
// the hand's button calls TutorialMenuUI.OnClickPlay.
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class TutorialMenuUI : public Tavrik::SingletonGame<TutorialMenuUI> {
public:
    static inline const char* Key = "hand_tutorial_play";
    static constexpr int DeployLayerOrder = 10;

    engine::Ref<engine::GameObject> HandTutorialPlay;
    engine::Ref<engine::GameObject> ButtonDeploy;

    void onStart() override;
    static bool IsTutorialHandPlay();
    static void PassTutorialHandPlay();
    void OnClickPlay();
};
