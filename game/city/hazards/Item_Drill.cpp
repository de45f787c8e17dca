/*
 * Runs a drill through its sequence of warning, rise, stand and sink. Show starts a named blink
 * routine beside ShowRoutine, which waits out the warning, stops the blink and raises the body
 * with a tween. The tween's completion starts HideRoutine. FitWarning belongs before Show, since
 * the wait is read when ShowRoutine begins.
 */
#include "city/hazards/Item_Drill.h"

#include "audio/SoundUtils.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Tween.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Item_Drill, "Item_Drill") {
    type.field("CircleWarning", &Item_Drill::CircleWarning)
        .field("DrillUp", &Item_Drill::DrillUp)
        .field("TimeWaitToShow", &Item_Drill::TimeWaitToShow)
        .field("TimeWaitToHide", &Item_Drill::TimeWaitToHide)
        .field("Speed", &Item_Drill::Speed);
}

namespace {
constexpr const char* kBlink = "BlinkRoutine";
}

void Item_Drill::Show() {
    if (engine::GameObject* circle = CircleWarning.get()) circle->setActive(true);
    // Two blink routines would toggle the same circle against each other, so an earlier one is
    // stopped first.
    stopRoutine(kBlink);
    startRoutine(kBlink, BlinkRoutine());
    startRoutine(ShowRoutine());
}

void Item_Drill::FitWarning(float size, float seconds) {
    if (engine::GameObject* circle = CircleWarning.get())
        circle->transform().setLocalScale(glm::vec3(size, 1.0f, size));
    // Kept for later shows too, until the next FitWarning. It can lengthen the warning but not
    // shorten it: with TimeWaitToShow 2, a value of 3.5 gives 3.5 s and a value of 1 gives 2 s.
    _warnFor = seconds;
}

bool Item_Drill::IsWarning() const {
    return isRoutineRunning(kBlink);
}

engine::Routine Item_Drill::BlinkRoutine() {
    while (true) {
        co_await engine::WaitSeconds{BlinkSeconds};
        if (engine::GameObject* circle = CircleWarning.get()) circle->setActive(!circle->activeSelf());
    }
}

engine::Routine Item_Drill::ShowRoutine() {
    co_await engine::WaitSeconds{WarningSeconds()};
    // The blink ends before the circle is hidden, otherwise its next toggle would light the circle
    // again.
    stopRoutine(kBlink);
    if (engine::GameObject* circle = CircleWarning.get()) circle->setActive(false);
    engine::Transform* body = DrillUp.get();
    if (!body) co_return;
    SoundUtils::Drill();
    engine::Ref<Item_Drill> self(this);
    // Axis 1 is Y, and Speed is the duration of the move in seconds, so a larger value makes a
    // slower drill.
    engine::tween::moveLocalAxis(*body, 1, UpHeight, Speed).onComplete([self] {
        Item_Drill* drill = self.get();
        // The tween may finish after the drill was destroyed or switched off, when neither the
        // effect nor the hide should start.
        if (!drill || !drill->gameObject().activeInHierarchy()) return;
        Tavrik::PoolUtils::Spawn(PoolConstants::BuildingExplosion, drill->transform().position(),
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        drill->startRoutine(drill->HideRoutine());
    });
}

engine::Routine Item_Drill::HideRoutine() {
    co_await engine::WaitSeconds{TimeWaitToHide};
    if (engine::Transform* body = DrillUp.get()) engine::tween::moveLocalAxis(*body, 1, DownHeight, Speed);
}
