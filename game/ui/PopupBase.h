#pragma once
// The show and hide behaviour every popup shares. A popup does not derive from it: it holds one in
// its field PopupBase and calls Show from its own Show, Hide (animated) or Exit (at once) from its
// own Hide. The animations run on unscaled time, so a popup opens and closes while the game is
// paused; pausing is the business of the popups that need it.
//
// Content: {"type": "PopupBase", "PanelMain": "@Panel", "Fade": "@Fade", "TweenType": "Scale",
//           "Time": 0.25, "Stats": {"From": [0, 0, 0], "To": [1, 1, 1]}, "Curve": [[0, 0], [1, 1]]}
//
// A popup is hidden while PanelMain is inactive. Show makes it visible at once (the animation
// starts from the hidden state); Hide keeps it visible until its animation ends; Exit hides it at
// once. IsShow follows the calls, not the animation. A Show during a hide animation cancels that
// animation and its pending deactivation, so the popup stays open.
#include "core/MonoBase.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "ui/PopupTweenType.h"
#include "ui/TweenStats.h"

class PopupBase : public Tavrik::MonoBase {
public:
    engine::Ref<engine::Transform> PanelMain;
    // A dimming backdrop switched with the panel, never animated; may be unset.
    engine::Ref<engine::Transform> Fade;
    PopupTweenType TweenType = PopupTweenType::Scale;
    float Time = 0.25f;
    ::TweenStats Stats{};
    // The ease of both animations; an empty curve eases out (the engine's default ease).
    engine::Curve Curve;
    // True from Show until Hide or Exit.
    bool IsShow = false;

    void Show();
    void Hide();
    void Exit();

private:
    void setVisible(bool visible);
    void stopAnimation();
    engine::TweenHandle animate(engine::TweenHandle tween) const;

    engine::TweenHandle _tween;
};
