/*
 * Paints an icon for the sound switch held by SoundManager and flips that switch on a press. The
 * row keeps no state of its own, so it needs another Show to pick up a change made elsewhere.
 */
#include "frontend/SettingSoundSlot.h"

#include "audio/SoundManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(SettingSoundSlot, "SettingSoundSlot") {
    type.field("Icon", &SettingSoundSlot::Icon);
    type.method("Show", &SettingSoundSlot::Show).method("OnClick", &SettingSoundSlot::OnClick);
}

namespace {
void paint(const engine::Ref<engine::ui::Image>& icon, bool on) {
    if (engine::ui::Image* image = icon.get())
        image->color = on ? SettingSoundSlot::OnColor : SettingSoundSlot::OffColor;
}
}  // namespace

void SettingSoundSlot::Show() {
    Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    // With no manager the icon is painted as off.
    paint(Icon, manager && manager->IsSoundOn());
}

void SettingSoundSlot::OnClick() {
    Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    if (!manager) return;
    if (manager->IsSoundOn()) {
        paint(Icon, false);
        manager->SoundOff();
    } else {
        paint(Icon, true);
        manager->SoundOn();
    }
}
