/*
 * Plays one clip as either music or a one-shot effect, remembering which through musicRequest_ or
 * effectPlaying_. Music is checked against Audio's current request number, while an effect's end
 * is worked out from the clip length and the unscaled clock. play creates the sound layer if
 * needed; stop and isPlaying only look for an existing one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

CHOMP_COMPONENT(AudioSource, "AudioSource") {
    type.field("Clip", &AudioSource::clip)
        .field("Volume", &AudioSource::volume)
        .field("Loop", &AudioSource::loop);
}

Audio* AudioSource::audio() const {
    return engine().service<Audio>();
}

void AudioSource::play() {
    if (clip.empty()) return;
    Audio& a = Audio::of(engine());
    if (loop) {
        // An effect left from before loop was set is cut, so the source holds one kind of sound.
        if (effectPlaying_) a.stopEffect(voice_);
        effectPlaying_ = false;
        voice_ = 0;
        musicRequest_ = a.playMusic(clip, volume, true);
        return;
    }
    stop();
    // A muted effect has voice 0 yet still counts as playing for its length.
    voice_ = a.playEffect(clip, volume);
    const float length = a.clipLength(clip);
    effectPlaying_ = length > 0.0f;
    // A 1.5 s clip started at 10.0 counts as playing until 11.5.
    effectEndsAt_ = engine().time().unscaledTime() + static_cast<double>(length);
}

void AudioSource::stop() {
    Audio* a = audio();
    if (musicRequest_ != 0) {
        // Only the track this source started: another source may own the channel by now.
        if (a && a->musicRequest() == musicRequest_) a->stopMusic();
        musicRequest_ = 0;
    }
    if (effectPlaying_) {
        if (a) a->stopEffect(voice_);
        effectPlaying_ = false;
        voice_ = 0;
    }
}

bool AudioSource::isPlaying() const {
    const Audio* a = audio();
    if (!a) return false;
    if (musicRequest_ != 0) return a->musicRequest() == musicRequest_ && a->musicPlaying();
    return effectPlaying_ && engine().time().unscaledTime() < effectEndsAt_;
}

void AudioSource::setVolume(float v) {
    volume = v;
    Audio* a = audio();
    if (!a || !isPlaying()) return;
    if (musicRequest_ != 0)
        a->setTrackVolume(v);
    else
        a->setEffectVolume(voice_, v);
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0.0f;
    return Audio::of(engine()).clipLength(clip);
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace engine
