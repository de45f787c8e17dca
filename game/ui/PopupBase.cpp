/*
 * Switches a popup's panel and fade together, with a scale or move tween between Stats.From and
 * Stats.To. Show, Hide and Exit each set IsShow and drop the running tween before they touch the
 * panel, so _tween holds one animation at a time. Show activates the panel before its tween runs,
 * while an animated Hide deactivates it in the tween's completion callback.
 */
#include "ui/PopupBase.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(PopupBase, "PopupBase") {
    type.field("PanelMain", &PopupBase::PanelMain)
        .field("Fade", &PopupBase::Fade)
        .field("TweenType", &PopupBase::TweenType)
        .field("Time", &PopupBase::Time)
        .field("Stats", &PopupBase::Stats)
        .field("Curve", &PopupBase::Curve);
}

void PopupBase::Show() {
    IsShow = true;
    stopAnimation();
    engine::Transform* panel = PanelMain.get();
    switch (TweenType) {
        case PopupTweenType::Scale:
            // The start state is set before the panel is activated, so the panel does not appear
            // at its old scale first. A Show in the middle of a hide also begins again from
            // Stats.From, not from the scale reached so far.
            if (panel) panel->setLocalScale(Stats.From);
            setVisible(true);
            if (panel) _tween = animate(engine::tween::scale(*panel, Stats.To, Time));
            break;
        case PopupTweenType::Position:
            if (panel) panel->setLocalPosition(Stats.From);
            setVisible(true);
            if (panel) _tween = animate(engine::tween::moveLocal(*panel, Stats.To, Time));
            break;
        case PopupTweenType::Static:
            setVisible(true);
            break;
    }
}

void PopupBase::Hide() {
    IsShow = false;
    stopAnimation();
    engine::Transform* panel = PanelMain.get();
    // Without a panel there is nothing to animate: the fade goes at once.
    const auto hideWhenDone = [self = engine::Ref<PopupBase>(this)] {
        // The tween may outlast the popup, so the callback holds a Ref and tests it instead of
        // using a bare this.
        if (self) self->setVisible(false);
    };
    switch (TweenType) {
        case PopupTweenType::Scale:
            if (!panel) return setVisible(false);
            _tween = animate(engine::tween::scale(*panel, Stats.From, Time)).onComplete(hideWhenDone);
            break;
        case PopupTweenType::Position:
            if (!panel) return setVisible(false);
            _tween = animate(engine::tween::moveLocal(*panel, Stats.From, Time)).onComplete(hideWhenDone);
            break;
        case PopupTweenType::Static:
            setVisible(false);
            break;
    }
}

void PopupBase::Exit() {
    IsShow = false;
    // The tween goes first: a hide left running would still call setVisible(false) at its end,
    // even after a later Show.
    stopAnimation();
    setVisible(false);
}

void PopupBase::setVisible(bool visible) {
    if (engine::Transform* fade = Fade.get()) fade->gameObject().setActive(visible);
    if (engine::Transform* panel = PanelMain.get()) panel->gameObject().setActive(visible);
}

// A new animation replaces the running one, and a running hide must not deactivate the panel later.
void PopupBase::stopAnimation() {
    if (_tween.active()) _tween.kill();
    _tween = {};
}

engine::TweenHandle PopupBase::animate(engine::TweenHandle tween) const {
    tween.unscaled();
    if (!Curve.empty()) tween.curve(Curve);
    return tween;
}
