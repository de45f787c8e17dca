#pragma once
// Clips the element's children to its rectangle (its bounding box on screen, so a turned mask clips
// to the box around it). Hits outside the mask do not reach the children either.
#include "engine/core/Component.h"

namespace engine::ui {

class Mask : public Component {
public:
    bool showGraphic = true;  // draw the mask's own graphic (a list's background)
};

}  // namespace engine::ui
