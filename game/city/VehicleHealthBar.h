#pragma once
#include "city/HealthBar.h"

class VehicleHealthBar : public HealthBar {
public:
    VehicleHealthBar() { _skipScaleWithoutMax = true; }
    // Stops the bar's routines and hides it (the vehicle is destroyed).
    void DestroyVehicle() { stopAndHide(); }
};
