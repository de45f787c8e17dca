/*
 * Turns cue names into files and passes play, stop and volume requests on to an AudioBackend,
 * keeping the mute, master volume and track state on this side. A play request first looks up its
 * file, then is recorded whether or not it can be heard, and only then reaches the backend. Music
 * is tracked by a request number, so a caller can tell whether it still holds the one music
 * channel. Clip lengths come from the WAV header, independent of the backend.
 */
#include "engine/audio/Audio.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace fs = std::filesystem;

// A null backend is replaced by NullAudioBackend, so the other methods can use backend_ without a
// check.
Audio::Audio(std::string contentDir, std::unique_ptr<AudioBackend> backend)
    : root_(std::move(contentDir)),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

Audio& Audio::of(Engine& engine) {
    if (auto* a = engine.service<Audio>()) return *a;
    std::unique_ptr<AudioBackend> backend;
    if (!engine.config().headless) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        if (mixer->ok()) backend = std::move(mixer);
    }
    return install(engine, std::move(backend));
}

Audio& Audio::current() {
    return of(Engine::current());
}

Audio& Audio::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    // The old layer (and its device) goes before the new one opens.
    engine.setService<Audio>(nullptr);
    auto a = std::make_shared<Audio>(engine.resources().root(), std::move(backend));
    Audio& ref = *a;
    engine.setService<Audio>(std::move(a));
    return ref;
}

std::string Audio::fileFor(const std::string& name) const {
    // An absolute name would replace the root when the paths are joined, and ".." could climb out
    // of Sounds, so both find nothing.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return {};
    // Every cue asks again; the file system is asked once per sound found.
    if (auto known = files_.find(name); known != files_.end()) return known->second;
    std::error_code ec;
    // The content's own sounds first, then those the build synthesised.
    for (const std::string& root : {root_, Resources::generatedRoot()})
        for (const char* ext : {".wav", ".ogg"}) {
            if (root.empty()) continue;
            fs::path p = fs::path(root) / "Sounds" / (name + ext);
            // Only hits are stored, so a file that appears later is still found. Both extensions
            // are tried in one root before the next: the content's .ogg wins over a generated
            // .wav.
            if (fs::is_regular_file(p, ec)) return files_[name] = p.string();
        }
    return {};
}

bool Audio::fileOrReport(const std::string& name, std::string& file) {
    file = fileFor(name);
    if (!file.empty()) return true;
    if (reported_.insert(name).second)
        logError("audio: no sound '", name, "' (looked for ", (fs::path(root_) / "Sounds" / name).string(),
                 ".wav); it stays silent");
    return false;
}

void Audio::record(SoundCue::Kind kind, const std::string& name, float volume, bool audible) {
    Engine* e = Engine::currentOrNull();
    cues_.push_back(SoundCue{kind, name, volume, audible, e ? e->time().frameCount() : 0});
    if (cues_.size() > kRecordLimit) cues_.pop_front();
}

uint64_t Audio::playMusic(const std::string& name, float volume, bool loop) {
    std::string file;
    bool found = fileOrReport(name, file);
    record(SoundCue::Kind::Music, name, volume, found && !musicMuted_);
    // A missing cue leaves the current track and its request number untouched.
    if (!found) return 0;
    // Even a repeat of the playing track gets a new number, so the earlier requester no longer
    // owns the channel.
    musicRequest_ = ++lastMusicRequest_;
    musicRequestVolume_ = volume;
    const float v = musicOutputVolume();
    if (name == music_ && backend_->musicPlaying()) {
        backend_->setMusicVolume(v);
        return musicRequest_;
    }
    // When muted, the track still starts, at volume 0, so that unmuting only has to raise the
    // volume.
    music_ = name;
    backend_->playMusic(file, v, loop);
    return musicRequest_;
}

void Audio::stopMusic() {
    // Recorded before music_ is cleared, so the cue names the stopped track. lastMusicRequest_ is
    // kept: after request 3 and a stop, the next is 4, and no old number matches again.
    record(SoundCue::Kind::StopMusic, music_, 0.0f, true);
    music_.clear();
    musicRequest_ = 0;
    backend_->stopMusic();
}

void Audio::setTrackVolume(float volume) {
    musicRequestVolume_ = volume;
    if (!musicMuted_) backend_->setMusicVolume(musicOutputVolume());
}

float Audio::musicOutputVolume() const {
    // For example, a track at 0.8 under a master of 0.5 plays at 0.4.
    return musicMuted_ ? 0.0f : musicRequestVolume_ * musicVolume_;
}

bool Audio::musicPlaying() const {
    return !music_.empty() && backend_->musicPlaying();
}

void Audio::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    backend_->setMusicVolume(musicOutputVolume());
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = v;
    if (!musicMuted_) backend_->setMusicVolume(musicOutputVolume());
}

VoiceId Audio::playEffect(const std::string& name, float volume) {
    std::string file;
    bool found = fileOrReport(name, file);
    record(SoundCue::Kind::Effect, name, volume, found && !effectsMuted_);
    // Voice 0 makes later stopEffect and setEffectVolume calls for this cue do nothing.
    if (!found || effectsMuted_) return 0;
    return backend_->playEffect(file, volume * effectsVolume_);
}

void Audio::stopEffect(VoiceId voice) {
    if (voice != 0) backend_->stopEffect(voice);
}

void Audio::setEffectVolume(VoiceId voice, float volume) {
    if (voice != 0) backend_->setEffectVolume(voice, volume * effectsVolume_);
}

float Audio::clipLength(const std::string& name) {
    auto it = lengths_.find(name);
    if (it != lengths_.end()) return it->second;
    std::string file = fileFor(name);
    float seconds = file.empty() ? 0.0f : wavDuration(file);
    // Zero is stored as well, so a missing or non-WAV file is examined once.
    lengths_.emplace(name, seconds);
    return seconds;
}

namespace {
// Low byte first, whatever the host's order: 0x44 0xAC 0 0 gives 44100.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

float Audio::wavDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return 0.0f;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0.0f;
    uint32_t byteRate = 0;
    // Chunks in any order: the length is the data's size over the byte rate of the format.
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), sizeof head)) {
        uint32_t size = le32(head + 4);
        const uint32_t pad = size & 1u;  // chunks are padded to an even size
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return 0.0f;
            if (le16(fmt) != 1) return 0.0f;  // PCM only
            byteRate = le32(fmt + 8);
            // The 16 bytes just read come off the skip below: an 18-byte fmt chunk leaves 2.
            size -= sizeof fmt;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // 352800 bytes at 176400 bytes per second last 2 seconds; the test avoids dividing by
            // zero.
            return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0.0f;
        }
        in.seekg(static_cast<std::streamoff>(size + pad), std::ios::cur);
    }
    return 0.0f;
}

void Audio::stopEffects() {
    backend_->stopEffects();
}

void Audio::vibrate(int milliseconds, float strength) {
    record(SoundCue::Kind::Vibrate, "vibrate", strength, true);
    log("vibrate ", milliseconds, " ms");
    backend_->rumble(strength, milliseconds);
}

int Audio::count(std::string_view name, SoundCue::Kind kind) const {
    int n = 0;
    for (auto& c : cues_)
        if (c.kind == kind && c.name == name) ++n;
    return n;
}

}  // namespace engine
