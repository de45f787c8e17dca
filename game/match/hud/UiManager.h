#pragma once
// The match screen's switch: the pause button, the heads-up display canvas and the elements that
// popups hide while they are open. One per game scene.
//
// Content: {"type": "UiManager", "ButtonPause": "@ButtonPause", "CanvasHud": "@",
//           "HideList": ["@PanelLevelUp/Content", "@PanelItem/Content", ...]}
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class UiManager : public Tavrik::SingletonGame<UiManager> {
public:
    engine::Ref<engine::GameObject> ButtonPause;
    engine::Ref<engine::GameObject> CanvasHud;
    std::vector<engine::Ref<engine::GameObject>> HideList;

    // A multiplayer match cannot be paused, so its pause button is hidden.
    void onStart() override;

    // Shows or hides every element of HideList, in list order.
    void Visible(bool status);
    // At the rating level (the stored one, which remote configuration may set): the rating popup,
    // with the canvas up for it to show on.
    void ShowRate();
    // Bound to ButtonPause.
    void OnClickPause();
};
