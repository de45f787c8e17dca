/*
 * Registers the colour and raycast flag as content fields; the tint stays unregistered.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

CHOMP_COMPONENT(Graphic, "Graphic") {
    type.field("Color", &Graphic::color).field("RaycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine::ui
