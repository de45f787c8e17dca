#pragma once
#include "city/HealthBar.h"

class BuildingHealthBar : public HealthBar {
public:
    // Stops the bar's routines and hides it (the building is destroyed).
    void DestroyBuilding() { stopAndHide(); }
};
