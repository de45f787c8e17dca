#pragma once
// The first-play hand: a brand-new player (highest level 1, hand never used) is pointed at the
// deploy button, and that first play skips the mode popup. The overlay dims the screen above the
// deploy button, which stays uncovered, so the button stands out without a layer of its own.
//
// Content: {"type": "TutorialMenuUI", "HandTutorialPlay": "@Hand", "ButtonDeploy": "@Canvas/ButtonDeploy"};
// the hand's button calls TutorialMenuUI.OnClickPlay.
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class TutorialMenuUI : public Tavrik::SingletonGame<TutorialMenuUI> {
public:
    static inline const char* Key = "hand_tutorial_play";

    engine::Ref<engine::GameObject> HandTutorialPlay;
    engine::Ref<engine::GameObject> ButtonDeploy;

    void onStart() override;
    static bool IsTutorialHandPlay();
    static void PassTutorialHandPlay();
    void OnClickPlay();
};
