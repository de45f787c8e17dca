#include "monsters/effects/DinoScreamUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/fx/ReducedFlashes.h"
#include "engine/ui/Image.h"

CHOMP_COMPONENT(DinoScreamUI, "DinoScreamUI") {
    type.field("Scream", &DinoScreamUI::Scream);
    type.method("Show", &DinoScreamUI::Show);
}

void DinoScreamUI::Show() {
    engine::ui::Image* image = Scream.get();
    if (!image) return;
    // A roar during the last flash starts it over (the old fade must not hide the new one).
    _fade.kill();
    image->gameObject().setActive(true);
    image->color = glm::vec4(1.0f, 1.0f, 1.0f, engine::fx::ReducedFlashes::flashAlpha(1.0f));
    _fade = engine::tween::fade(*image, 0.0f, FadeTime)
                .unscaled()
                .onComplete([flash = engine::Ref<engine::ui::Image>(image)] {
                    if (engine::ui::Image* done = flash.get()) done->gameObject().setActive(false);
                });
}
