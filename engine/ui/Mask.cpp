/*
 * Registers the mask's content field; no clipping is done here.
 */
#include "engine/ui/Mask.h"

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

CHOMP_COMPONENT(Mask, "Mask") {
    type.field("ShowGraphic", &Mask::showGraphic);
}

}  // namespace engine::ui
