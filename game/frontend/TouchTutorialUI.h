#pragma once
// A hint panel shown when its object starts and closed by a touch.
//
// Content: {"type": "TouchTutorialUI", "Panel": "@Hint"}; the panel's button calls TouchTutorialUI.OnClick.
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class TouchTutorialUI : public Tavrik::SingletonGame<TouchTutorialUI> {
public:
    engine::Ref<engine::GameObject> Panel;

    void onStart() override;
    void OnClick();
};
