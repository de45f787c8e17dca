#pragma once
// The send-off before a match: the circle rises over the menu, the menu's buttons go, and after
// 2.5 s the loading scene opens. Nothing can cancel it once started.
//
// Content: {"type": "DeployCircleUI", "Panel": "@Circle", "HideList": ["@/Canvas/Bar", ...],
//           "RiseTo": 0.2, "RiseTime": 1.5, "Delay": 2.5}
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class DeployCircleUI : public Tavrik::SingletonGame<DeployCircleUI> {
public:
    engine::Ref<engine::Transform> Panel;
    std::vector<engine::Ref<engine::GameObject>> HideList;
    float RiseTo = 0.2f;
    float RiseTime = 1.5f;
    float Delay = 2.5f;

    void Show();

private:
    engine::Routine deploy();

    bool _deploying = false;
};
