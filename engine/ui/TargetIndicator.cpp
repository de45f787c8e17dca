/*
 * Keeps one list of enabled indicators, shared by all scenes, so a drawing layer can find them
 * without searching the object tree. Enabling appends to the list, disabling removes, and live()
 * filters it down to one scene.
 */
#include "engine/ui/TargetIndicator.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// The offset is added along world axes, so turning or scaling the object does not move it.
glm::vec3 TargetIndicator::worldPoint() const {
    return transform().position() + offset;
}

std::vector<Ref<TargetIndicator>>& TargetIndicator::registry() {
    static std::vector<Ref<TargetIndicator>> all;
    return all;
}

void TargetIndicator::onEnable() {
    registry().emplace_back(this);
}

// Also drops references whose object is gone. The removal keeps the order of the rest, and an
// indicator enabled again goes to the end.
void TargetIndicator::onDisable() {
    auto& all = registry();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<TargetIndicator>& r) { return !r || r.get() == this; }),
              all.end());
}

// Returns plain pointers that keep nothing alive: use them at once and ask again next time.
std::vector<TargetIndicator*> TargetIndicator::live(const Scene& scene) {
    std::vector<TargetIndicator*> out;
    for (const Ref<TargetIndicator>& r : registry())
        if (TargetIndicator* t = r.get(); t && &t->scene() == &scene && t->isActiveAndEnabled())
            out.push_back(t);
    return out;
}

CHOMP_COMPONENT(TargetIndicator, "TargetIndicator") {
    type.field("Offset", &TargetIndicator::offset)
        .field("Shape", &TargetIndicator::shape)
        .field("OnScreenColor", &TargetIndicator::onScreenColor)
        .field("OffScreenColor", &TargetIndicator::offScreenColor)
        .field("ShowOnScreen", &TargetIndicator::showOnScreen)
        .field("ShowOffScreen", &TargetIndicator::showOffScreen)
        .field("Size", &TargetIndicator::size);
}

}  // namespace engine::ui
