#include "engine/audio/Audio.h"

#include <filesystem>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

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
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return {};
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = fs::path(root_) / "Sounds" / (name + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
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

void Audio::playMusic(const std::string& name, float volume, bool loop) {
    std::string file;
    bool found = fileOrReport(name, file);
    record(SoundCue::Kind::Music, name, volume, found && !musicMuted_);
    if (!found) return;
    musicRequestVolume_ = volume;
    float v = musicMuted_ ? 0.0f : volume * musicVolume_;
    if (name == music_ && backend_->musicPlaying()) {
        backend_->setMusicVolume(v);
        return;
    }
    music_ = name;
    backend_->playMusic(file, v, loop);
}

void Audio::stopMusic() {
    record(SoundCue::Kind::StopMusic, music_, 0.0f, true);
    music_.clear();
    backend_->stopMusic();
}

bool Audio::musicPlaying() const {
    return !music_.empty() && backend_->musicPlaying();
}

void Audio::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    backend_->setMusicVolume(muted ? 0.0f : musicRequestVolume_ * musicVolume_);
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = v;
    if (!musicMuted_) backend_->setMusicVolume(musicRequestVolume_ * musicVolume_);
}

void Audio::playEffect(const std::string& name, float volume) {
    std::string file;
    bool found = fileOrReport(name, file);
    record(SoundCue::Kind::Effect, name, volume, found && !effectsMuted_);
    if (!found || effectsMuted_) return;
    backend_->playEffect(file, volume * effectsVolume_);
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
