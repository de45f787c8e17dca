#pragma once
// SDL2_mixer: one music stream (Mix_Music, looping) and 32 effect channels; when all are busy the
// effect that started first is cut for the new one. Clips are read once and kept. No mixer callback
// is registered (calling Mix_* inside one recurses in this SDL2_mixer version).
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; check ok() (SDL_AUDIODRIVER=dummy gives a device that plays nowhere).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    bool ok() const { return open_; }

    bool playMusic(const std::string& file, float volume, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool musicPlaying() const override;
    VoiceId playEffect(const std::string& file, float volume) override;
    void stopEffect(VoiceId voice) override;
    void setEffectVolume(VoiceId voice, float volume) override;
    void stopEffects() override;
    int effectsPlaying() const override;
    void rumble(float strength, int milliseconds) override;

    static constexpr int kChannels = 32;
    int steals() const { return steals_; }

private:
    Mix_Chunk* chunk(const std::string& file);
    // The channel still playing this voice, or -1.
    int channelOf(VoiceId voice) const;
    bool open_ = false;
    // The voice each channel was last given; a finished or stolen channel no longer matches.
    std::array<VoiceId, kChannels> voices_{};
    VoiceId lastVoice_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
    int steals_ = 0;
};

}  // namespace engine
