#pragma once
// Where sound goes: SDL2_mixer on a desktop, nothing in headless runs and tests. Files are full
// paths; volumes are 0..1.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False when the file could not be played (missing, unreadable, no device).
    virtual bool playMusic(const std::string& file, float volume, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool musicPlaying() const = 0;
    virtual bool playEffect(const std::string& file, float volume) = 0;
    virtual void stopEffects() = 0;
    virtual int effectsPlaying() const = 0;
    // A gamepad rumble, where there is a gamepad.
    virtual void rumble(float strength, int milliseconds) = 0;
};

}  // namespace engine
