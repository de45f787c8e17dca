#pragma once
// Driver of the scene the program starts in: loads the save document, applies the first-run and
// second-run defaults, sets the frame rate and moves on to the menu 2.5 s (game time) later.
//
// Content: {"type": "SplashScene"}. The scene must also carry a SoundManager, which keeps the sound,
// music and vibration preferences that the first run switches on.
#include "core/MonoBase.h"

class SplashScene : public Tavrik::MonoBase {
public:
    static constexpr float TimeToMenu = 2.5f;

    void onStart() override;

    // The defaults of a fresh installation, then those added later (frame rate); each set runs once.
    static void ApplyDefaults();
};
