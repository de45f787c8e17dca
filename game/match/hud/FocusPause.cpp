/*
 * Turns focus changes into silence and, while a match is playing, a pause. Install registers
 * OnFocus, which sends a loss to leave and a return to comeBack. The two share the flags below:
 * leave records the earlier mute settings and time scale, and comeBack restores them.
 */
#include "match/hud/FocusPause.h"

#include "data/AccessSave.h"
#include "data/GameSave.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppFocus.h"
#include "match/hud/PopupPause.h"
#include "play/MatchHub.h"

namespace {
// What leaving did, so coming back undoes exactly that.
bool gSilenced = false;
bool gMusicWasMuted = false;
bool gEffectsWereMuted = false;
bool gHeldTime = false;
float gHeldScale = 1.0f;
}  // namespace

void FocusPause::Install() {
    engine::AppFocus::listen(&FocusPause::OnFocus);
}

// The setting is asked only on a loss, so turning it off while away cannot leave the sound muted
// or time held.
void FocusPause::OnFocus(bool focused) {
    if (focused)
        comeBack();
    else if (AccessSave::IsFocusPause())
        leave();
}

void FocusPause::leave() {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return;
    engine::Audio& audio = engine::Audio::of(*e);
    // A second loss without a return must not record our own muting as the player's choice.
    if (!gSilenced) {
        gMusicWasMuted = audio.musicMuted();
        gEffectsWereMuted = audio.effectsMuted();
        audio.setMusicMuted(true);
        audio.setEffectsMuted(true);
        gSilenced = true;
    }
    MatchHub* match = MatchHub::Find();
    if (!match || match->State() != MatchState::Playing) return;
    if (GameSave::GameMode == GameEnum::GameMode::Campaign) {
        PopupPause* pause = PopupPause::Find();
        const ::PopupBase* base = pause ? pause->PopupBase.get() : nullptr;
        if (pause && !(base && base->IsShow)) {
            engine::log("focus: the window lost its focus; the match is paused");
            pause->Show();
        }
    } else if (!gHeldTime) {
        // Read before time is stopped, and only once per absence; otherwise 0 would be saved and
        // restored.
        gHeldScale = e->time().timeScale();
        e->time().setTimeScale(0.0f);
        gHeldTime = true;
    }
}

void FocusPause::comeBack() {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return;
    if (gSilenced) {
        engine::Audio& audio = engine::Audio::of(*e);
        audio.setMusicMuted(gMusicWasMuted);
        audio.setEffectsMuted(gEffectsWereMuted);
        gSilenced = false;
    }
    if (gHeldTime) {
        e->time().setTimeScale(gHeldScale);
        gHeldTime = false;
    }
}
