#pragma once
// The menu's button bar (monster lab, quests, login calendar, shop); it gives way to the upgrade
// panel and slides back in when that closes.
//
// Content: {"type": "PanelButtonUI", "Panel": "@Bar", "Curve": [[0, 0], [0.7, 1.1], [1, 1]],
//           "HiddenY": -750, "ShownY": -415, "SlideTime": 0.3}
#include "core/SingletonGame.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

class PanelButtonUI : public Tavrik::SingletonGame<PanelButtonUI> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Curve Curve;
    float HiddenY = -750.0f;
    float ShownY = -415.0f;
    float SlideTime = 0.3f;

    void Show();
    void Hide();

    // Shows the panel and slides it up from HiddenY to ShownY (shared with the upgrade panel); a
    // slide still running is replaced.
    static void SlideIn(engine::GameObject& panel, const engine::Curve& curve, float hiddenY, float shownY,
                        float time, engine::TweenHandle& running);

private:
    engine::TweenHandle _slide;
};
