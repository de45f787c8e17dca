#pragma once
// Turns the monster lab's stand (and the model on it) slowly about the vertical axis, on unscaled
// time so the model keeps turning behind a paused popup.
//
// Content: {"type": "LabTurntable", "DegreesPerSecond": 20}
#include "core/MonoBase.h"

class LabTurntable : public Tavrik::MonoBase {
public:
    float DegreesPerSecond = 20.0f;

    void onUpdate() override;
};
