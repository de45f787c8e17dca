#pragma once
// Plays nothing. Music counts as playing from playMusic until stopMusic, so that callers that ask
// whether their music runs behave as on a desktop; every effect gets a voice of its own.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string&, float, bool) override {
        playing_ = true;
        return true;
    }
    void stopMusic() override { playing_ = false; }
    void setMusicVolume(float) override {}
    bool musicPlaying() const override { return playing_; }
    VoiceId playEffect(const std::string&, float) override { return ++lastVoice_; }
    void stopEffect(VoiceId) override {}
    void setEffectVolume(VoiceId, float) override {}
    void stopEffects() override {}
    int effectsPlaying() const override { return 0; }
    void rumble(float, int) override {}

private:
    bool playing_ = false;
    VoiceId lastVoice_ = 0;
};

}  // namespace engine
