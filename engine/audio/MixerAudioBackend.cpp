/*
 * Plays music and effects through SDL2_mixer, or nothing at all when no device opens and open_
 * stays false. An effect goes from file to cached chunk to channel, and the caller gets a voice
 * number instead of the channel. voices_ records which voice each channel was last given, so a
 * stop or volume call with an outdated number finds no channel and leaves the newer sound alone.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A volume of 0..1 as the mixer's 0..MIX_MAX_VOLUME.
int mixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.8 becomes 102.9
    // and is cut to 102.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("audio: no sound device (", SDL_GetError(), "); playing nothing");
        return;
    }
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("audio: the mixer could not open the device (", Mix_GetError(), "); playing nothing");
        // Undone here because the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Playback ends before the music and chunks are freed, and both are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) logError("audio: cannot read '", file, "' (", Mix_GetError(), ")");
    // A failed load is stored as null too, so a missing file is tried and logged once, not at
    // every play.
    chunks_[file] = c;
    return c;
}

bool MixerAudioBackend::playMusic(const std::string& file, float volume, bool loop) {
    if (!open_) return false;
    // The old track goes before the new one loads, so a failed load leaves silence and a null
    // music_.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        logError("audio: cannot read music '", file, "' (", Mix_GetError(), ")");
        return false;
    }
    setMusicVolume(volume);
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

bool MixerAudioBackend::musicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

VoiceId MixerAudioBackend::playEffect(const std::string& file, float volume) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) {
        // Every channel is busy: the oldest effect gives way.
        int oldest = Mix_GroupOldest(-1);
        if (oldest < 0) return 0;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, c, 0);
        ++steals_;
        if (channel < 0) return 0;
    }
    // A mixer channel keeps its volume from one effect to the next, so it is set at every start.
    Mix_Volume(channel, mixVolume(volume));
    if (channel >= kChannels) return 0;
    // Overwriting the entry retires the channel's previous voice. Numbers start at 1, since 0
    // means no voice.
    voices_[static_cast<size_t>(channel)] = ++lastVoice_;
    return lastVoice_;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
    if (!open_ || voice == 0) return -1;
    // A match alone is not enough: the entry stays when an effect runs out, so the mixer is asked
    // whether the channel still plays.
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[static_cast<size_t>(ch)] == voice) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

void MixerAudioBackend::stopEffect(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voices_[static_cast<size_t>(ch)] = 0;
}

void MixerAudioBackend::setEffectVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void MixerAudioBackend::stopEffects() {
    if (open_) Mix_HaltChannel(-1);
    voices_.fill(0);
}

int MixerAudioBackend::effectsPlaying() const {
    return open_ ? Mix_Playing(-1) : 0;
}

void MixerAudioBackend::rumble(float strength, int milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Full strength is 65535; 0.5 gives 32767, the fraction being dropped.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // Only controllers the input layer has opened; none is opened here.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* gc = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (gc) SDL_GameControllerRumble(gc, level, level, static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

}  // namespace engine
