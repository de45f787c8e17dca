#pragma once
// Uncovers a scene: the full-screen cover Fade turns clear in 1 s (game time); then its object is
// hidden, so it no longer catches presses, and the monster screams.
//
// Content: {"type": "FadeOutScene", "Fade": "@Cover"} on the cover's own top canvas.
#include "core/MonoBase.h"
#include "engine/ui/Image.h"

class FadeOutScene : public Tavrik::MonoBase {
public:
    static constexpr float FadeTime = 1.0f;

    engine::Ref<engine::ui::Image> Fade;

    void onStart() override;
};
