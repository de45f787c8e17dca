#pragma once
// A sound played by a scene object. A looping source is a music track and plays on the engine's
// one music channel (starting another track takes the channel from it); a one-shot source plays its
// clip on an effect channel and counts as playing for the clip's length in real time.
// Deactivating or destroying the object stops it.
//
// Content: {"type": "AudioSource", "Clip": "sfx_eat", "Volume": 0.8, "Loop": false}
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    // A cue name: the content's Sounds/<clip>.wav.
    std::string clip;
    float volume = 1.0f;
    bool loop = false;

    // Starts the clip from the top; a looping clip that is the playing track keeps going.
    void play();
    void stop();
    bool isPlaying() const;
    // Also applies to the sound that is playing.
    void setVolume(float v);
    // Seconds; 0 when the clip has no readable WAV file.
    float clipLength() const;

    void onDisable() override;

private:
    Audio* audio() const;  // the engine's, without making one

    uint64_t musicRequest_ = 0;
    VoiceId voice_ = 0;
    bool effectPlaying_ = false;
    double effectEndsAt_ = 0.0;  // unscaled time
};

}  // namespace engine
