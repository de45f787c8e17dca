#include "city/HealthBar.h"

#include "city/BuildingHealthBar.h"
#include "city/VehicleHealthBar.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "play/MonsterView.h"

namespace {
constexpr const char* kHideRoutine = "HideHealthBarRoutine";

engine::Routine HideHealthBarRoutine(HealthBar& bar) {
    co_await engine::WaitSeconds{HealthBar::HideDelay};
    bar.Hide();
}

}  // namespace

CHOMP_COMPONENT(HealthBar, "HealthBar") {
    type.field("Bar", &HealthBar::Bar);
}
CHOMP_COMPONENT(BuildingHealthBar, "BuildingHealthBar") {
    type.inherit<HealthBar>();
}
CHOMP_COMPONENT(VehicleHealthBar, "VehicleHealthBar") {
    type.inherit<HealthBar>();
}

void HealthBar::onEnable() {
    _cam = MonsterView::GameCamera();
}

void HealthBar::onLateUpdate() {
    // A camera made after the bar was shown (the main camera is a cheap lookup).
    if (!_cam)
        if (engine::Camera* main = engine::Camera::main(scene())) _cam = &main->transform();
    // Lies parallel to the screen from any camera angle.
    if (engine::Transform* cam = _cam.get()) {
        engine::Transform& t = transform();
        t.lookAt(t.position() + cam->forward(), cam->up());
    }
}

void HealthBar::Init(int maxHealth) {
    _currentHealth = static_cast<float>(maxHealth);
    _maxHealth = static_cast<float>(maxHealth);
    _destroyed = false;
}

void HealthBar::UpdateHealthBar(float power) {
    if (_destroyed) return;  // the destroy callback runs once
    _currentHealth -= power;
    if (!(_skipScaleWithoutMax && _maxHealth <= 0.0f) && Bar) {
        // A bar without a maximum has no fraction to show: keep it full rather than divide by zero.
        float fraction = _maxHealth != 0.0f ? _currentHealth / _maxHealth : 0.0f;
        Bar->setLocalScale({fraction, 1.0f, 1.0f});
    }
    if (_currentHealth <= 0.0f) {
        _destroyed = true;
        // Copied: a callback may add to the list.
        auto callbacks = DestroyCallback;
        for (auto& callback : callbacks)
            if (callback) callback();
        return;
    }
    stopRoutine(kHideRoutine);
    if (gameObject().activeInHierarchy()) startRoutine(kHideRoutine, HideHealthBarRoutine(*this));
}

void HealthBar::Show() {
    gameObject().setActive(true);
}

void HealthBar::Hide() {
    gameObject().setActive(false);
}

bool HealthBar::IsShown() const {
    return gameObject().activeSelf();
}

void HealthBar::stopAndHide() {
    stopAllRoutines();
    Hide();
}
