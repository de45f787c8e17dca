#pragma once
// The roar flash on the HUD: a full-screen picture shown opaque and faded out in 0.5 s, at the
// start of a match and on every roar of the player's monster. The fade runs on real time, so a
// flash never hangs on screen behind the mission popup's slow motion or the pause.
//
// Content: {"type": "DinoScreamUI", "Scream": "@Scream"} with Scream an Image, hidden at rest.
#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine::ui {
class Image;
}

class DinoScreamUI : public Tavrik::SingletonGame<DinoScreamUI> {
public:
    static constexpr float FadeTime = 0.5f;

    engine::Ref<engine::ui::Image> Scream;

    void Show();

private:
    engine::TweenHandle _fade;
};
