#pragma once
// The small health bar that floats over the point where a building or a vehicle was last hit. It
// shows after a blow, hides 2 s after the last blow that did not destroy its owner, and calls the
// owner back when health reaches zero. Building and vehicle bars differ only in names and in one rule.
//
// Content: {"type": "BuildingHealthBar", "Bar": "@HealthBar/Fill"}
// Content: {"type": "VehicleHealthBar", "Bar": "@HealthBar/Fill"}
#include <functional>
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class HealthBar : public Tavrik::MonoBase {
public:
    static constexpr float HideDelay = 2.0f;

    engine::Ref<engine::Transform> Bar;  // the coloured fill; local x scale = health fraction
    // Invoked once when health reaches zero; the owner adds its destroy method.
    std::vector<std::function<void()>> DestroyCallback;

    void onEnable() override;
    void onLateUpdate() override;

    void Init(int maxHealth);
    void UpdateHealthBar(float power);
    void Show();
    void Hide();

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    bool IsShown() const;

protected:
    // The vehicle's bar keeps its scale when the maximum is not positive.
    bool _skipScaleWithoutMax = false;
    // Stops the hide routine and hides the bar for good.
    void stopAndHide();

private:
    engine::Ref<engine::Transform> _cam;
    float _currentHealth = 0.0f;
    float _maxHealth = 0.0f;
    bool _destroyed = false;
};
