/*
 * Starts a fade and a routine that waits equally long, then hides the cover.
 */
#include "scenes/FadeOutScene.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

CHOMP_COMPONENT(FadeOutScene, "FadeOutScene") {
    type.field("Fade", &FadeOutScene::Fade);
}

namespace {
engine::Routine Uncover(engine::Ref<engine::ui::Image> fade, float delay) {
    co_await engine::WaitSeconds{delay};
    // The cover may be gone after the wait, so the reference is asked again; the scream plays
    // either way.
    if (engine::ui::Image* image = fade.get()) image->gameObject().setActive(false);
    SoundUtils::DinoScream();
}
}  // namespace

void FadeOutScene::onStart() {
    if (engine::ui::Image* image = Fade.get()) engine::tween::fade(*image, 0.0f, FadeTime);
    startRoutine("Uncover", Uncover(Fade, FadeTime));
}
