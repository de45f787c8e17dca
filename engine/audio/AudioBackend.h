#pragma once
// Where sound goes: SDL2_mixer on a desktop, nothing in headless runs and tests. Files are full
// paths; volumes are 0..1.
#include <cstdint>
#include <string>

namespace engine {

// One effect started on a channel; 0 names none. A voice that has ended (or was cut for a newer
// effect) is simply gone: stopping it or changing its volume does nothing.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the file could not be played (missing, unreadable, no device).
    virtual bool playMusic(const std::string& file, float volume, bool loop) = 0;
    // The music: stops it (nothing when none plays), changes the playing one's volume, tells
    // whether one is playing.
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool musicPlaying() const = 0;
    // 0 when the file could not be played.
    virtual VoiceId playEffect(const std::string& file, float volume) = 0;
    // One voice (nothing once it has ended), every effect, and how many effects play now.
    virtual void stopEffect(VoiceId voice) = 0;
    virtual void setEffectVolume(VoiceId voice, float volume) = 0;
    virtual void stopEffects() = 0;
    virtual int effectsPlaying() const = 0;
    // A gamepad rumble, where there is a gamepad.
    virtual void rumble(float strength, int milliseconds) = 0;
};

}  // namespace engine
