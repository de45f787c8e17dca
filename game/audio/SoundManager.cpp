/*
 * Plays named clips in two ways, each gated by a stored preference that is read again at every
 * play call. Music runs on looping child sources remembered in musicList, so a stopped track is
 * found again by its object's name and restarted. An effect goes through prepareEffect, which
 * checks the name and borrows a pooled source, and then playEffect or a delayed routine starts it
 * and books its return to the pool. Names must appear in the content lists musics or sounds to
 * start anything new. Instance() caches the manager and looks it up again once the cached one is
 * destroyed.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <utility>

#include "core/PoolUtils.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/store/KeyValueStore.h"

// musicList is left out here because it is runtime state, filled by PlayMusic as tracks start.
CHOMP_COMPONENT(Tavrik::SoundManager, "SoundManager") {
    type.field("volume", &Tavrik::SoundManager::volume)
        .field("volumeMusic", &Tavrik::SoundManager::volumeMusic)
        .field("debugLevel", &Tavrik::SoundManager::debugLevel)
        .field("musics", &Tavrik::SoundManager::musics)
        .field("sounds", &Tavrik::SoundManager::sounds);
}

namespace Tavrik {

namespace {
const std::string kMusicKey = "music";
const std::string kSoundKey = "sound";
const std::string kVibrationKey = "vibration";

// Just the value 1 counts as on; a stored 2 reads as off.
bool isOn(const std::string& key) {
    return engine::Prefs::getInt(key) == 1;
}

// A component can be marked destroyed by itself or through its object, so both marks are tested.
bool gone(const SoundManager& m) {
    return m.isDestroyed() || m.gameObject().isDestroyed();
}
}  // namespace

SoundManager* SoundManager::Instance() {
    if (SoundManager* cached = _instance.get(); cached && !gone(*cached)) return cached;
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return nullptr;
    // Cleared before the search, so that a scene without a live manager yields null and not the
    // one being destroyed.
    _instance = nullptr;
    // An object destroyed this frame is still in the scene until the frame ends: skip it.
    for (SoundManager* m : e->scene().findObjectsOfType<SoundManager>())
        if (!gone(*m)) {
            _instance = m;
            break;
        }
    return _instance.get();
}

// ---- preferences ----

bool SoundManager::IsMusicOn() const {
    return isOn(kMusicKey);
}
bool SoundManager::IsSoundOn() const {
    return isOn(kSoundKey);
}
bool SoundManager::IsVibrationOn() const {
    return isOn(kVibrationKey);
}

void SoundManager::MusicOn() {
    engine::Prefs::setInt(kMusicKey, 1);
}
// Switching music back on starts nothing: whoever shows the setting restarts its scene's music.
void SoundManager::MusicOff() {
    StopAllMusic();
    engine::Prefs::setInt(kMusicKey, 0);
}
void SoundManager::SoundOn() {
    engine::Prefs::setInt(kSoundKey, 1);
}
void SoundManager::SoundOff() {
    engine::Prefs::setInt(kSoundKey, 0);
}
void SoundManager::VibrationOn() {
    engine::Prefs::setInt(kVibrationKey, 1);
}
void SoundManager::VibrationOff() {
    engine::Prefs::setInt(kVibrationKey, 0);
}

void SoundManager::refused(const char* what, const std::string& name) const {
    if (debugLevel) engine::log("[SoundManager.class] - Is ", what, " Off : ", name);
}

// ---- music ----

engine::AudioSource* SoundManager::musicSource(const std::string& name) const {
    // References to destroyed sources stay in the list, hence the two checks before the name is
    // read. The match is on the object's name, so renaming a music child makes its source
    // unfindable and the next PlayMusic creates a second one.
    for (const auto& ref : musicList)
        if (engine::AudioSource* s = ref.get(); s && !s->isDestroyed() && s->gameObject().name() == name)
            return s;
    return nullptr;
}

void SoundManager::PlayMusic(const std::string& musicName) {
    PlayMusic(musicName, volumeMusic, false);
}

void SoundManager::PlayMusic(const std::string& musicName, float vol) {
    PlayMusic(musicName, vol, false);
}

// The order of the checks matters: the preference, the track already playing and an unknown name
// all return before StopAllMusic, so a refused or repeated request never interrupts what is being
// heard.
void SoundManager::PlayMusic(const std::string& musicName, float vol, bool isReload) {
    if (!IsMusicOn()) {
        refused("Music", musicName);
        return;
    }
    // A repeated request does not restart the track from its beginning, and its vol is ignored.
    if (IsMusicPlay(musicName)) return;
    auto clip = std::find(musics.begin(), musics.end(), musicName);
    if (clip == musics.end()) return;  // not one of ours: the playing music goes on
    // Only one music at a time, unless the caller layers them on purpose.
    if (!isReload) StopAllMusic();

    if (engine::AudioSource* source = musicSource(*clip)) {
        if (source->isPlaying()) return;
        source->loop = true;
        source->play();
        source->setVolume(vol);
        return;
    }
    // The child takes the clip's name because musicSource searches by that name.
    engine::GameObject& holder = scene().createObject(*clip, &transform());
    engine::AudioSource& source = holder.addComponent<engine::AudioSource>();
    source.clip = *clip;
    source.loop = true;
    source.volume = volumeMusic;
    source.play();
    // Without this entry the track could neither be stopped nor reused, as the stop and replay
    // methods go through musicList.
    musicList.emplace_back(&source);
}

bool SoundManager::IsMusicPlay(const std::string& music) const {
    if (musicList.empty()) return false;
    const engine::AudioSource* source = musicSource(music);
    return source && source->isPlaying();
}

void SoundManager::StopAllMusic() {
    // Stopped sources stay in the list, ready for PlayMusic or ReplayMusic to start them again.
    for (const auto& ref : musicList)
        if (engine::AudioSource* s = ref.get()) s->stop();
}

void SoundManager::StopMusic(const std::string& music) {
    if (engine::AudioSource* s = musicSource(music)) s->stop();
}

// Restarts a source that PlayMusic has made earlier; for a track never started there is no source
// and nothing happens.
void SoundManager::ReplayMusic(const std::string& music) {
    if (!IsMusicOn()) return;
    if (engine::AudioSource* s = musicSource(music); s && !s->isPlaying()) s->play();
}

void SoundManager::PlayContinue(const std::string& music) {
    if (!IsSoundOn()) return;
    if (engine::AudioSource* s = musicSource(music); s && !s->isPlaying()) s->play();
}

// ---- effects ----

std::string SoundManager::GetAudioClipByName(const std::string& name) const {
    auto clip = std::find(sounds.begin(), sounds.end(), name);
    return clip == sounds.end() ? std::string() : *clip;
}

engine::AudioSource* SoundManager::spawnSource(glm::vec3 pos) {
    engine::Pool& pool = scene().system<engine::PoolManager>().pool(PoolUtils::POOL_SOUND_KEY);
    // Scenes without a configured sound pool (the menu) still get their one-shot sources.
    if (!pool.hasTemplate(SoundPoolTemplate))
        if (auto tmpl = engine().resources().loadTemplate(SoundPoolTemplatePath))
            pool.addTemplate(SoundPoolTemplate, tmpl);
    engine::Transform* t = PoolUtils::SpawnSound(SoundPoolTemplate, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!t) return nullptr;
    // The spawned object is handed back when it has no AudioSource, otherwise it would stay out of
    // the pool with nobody holding it.
    auto* source = t->gameObject().getComponent<engine::AudioSource>();
    if (!source) {
        engine::logError("[SoundManager] the template '", SoundPoolTemplate, "' has no AudioSource");
        PoolUtils::DespawnSound(t);
    }
    return source;
}

void SoundManager::PlaySound(const std::string& soundName) {
    PlaySound(soundName, volume);
}

engine::AudioSource* SoundManager::prepareEffect(const std::string& soundName, glm::vec3 pos) {
    // The name is checked before a source is spawned, so an unknown clip takes nothing from the
    // pool.
    std::string clip = GetAudioClipByName(soundName);
    if (clip.empty()) return nullptr;
    engine::AudioSource* source = spawnSource(pos);
    if (!source) return nullptr;
    source->clip = clip;
    // The source is reused, so clip and loop are both set again on each use.
    source->loop = false;
    return source;
}

void SoundManager::playEffect(engine::AudioSource& source, float vol) {
    source.setVolume(vol);
    source.play();
    // The length is read after the clip is assigned. A clip of 1.2 s goes back after 1.2 + 0.15 =
    // 1.35 s, so the end of the sound is not cut off.
    PoolUtils::DespawnSound(&source.transform(), source.clipLength() + DespawnMargin);
}

void SoundManager::PlaySound(const std::string& soundName, float vol) {
    if (!IsSoundOn()) {
        refused("Sound", soundName);
        return;
    }
    if (engine::AudioSource* source = prepareEffect(soundName, glm::vec3(0.0f))) playEffect(*source, vol);
}

void SoundManager::PlaySoundDelay(const std::string& soundName, float delay) {
    if (!IsSoundOn()) {
        refused("Sound", soundName);
        return;
    }
    engine::AudioSource* source = prepareEffect(soundName, glm::vec3(0.0f));
    if (!source) return;
    // The volume stays that of the source's previous use.
    engine::Ref<engine::AudioSource> later(source);
    // The callback holds a Ref and not a pointer because the source may be destroyed during the
    // delay; one that has been switched off meanwhile stays silent.
    TimeSoundRoutine(delay, [later] {
        if (engine::AudioSource* s = later.get(); s && s->isActiveAndEnabled()) s->play();
    });
    // The countdown starts now and not at the delayed play, so the delay is added: a 1 s clip
    // delayed by 0.5 s is returned after 1.65 s.
    PoolUtils::DespawnSound(&source->transform(), source->clipLength() + delay + DespawnMargin);
}

void SoundManager::PlaySoundAtPosition(const std::string& soundName, glm::vec3 pos, float vol) {
    if (!IsSoundOn()) return;
    if (engine::AudioSource* source = prepareEffect(soundName, pos)) playEffect(*source, vol);
}

void SoundManager::TimeSoundRoutine(float time, std::function<void()> callback) {
    startRoutine(WaitRoutine(time, std::move(callback)));
}

// The callback is taken by value so that the coroutine keeps its own copy while it waits; a
// reference could dangle once TimeSoundRoutine has returned.
engine::Routine SoundManager::WaitRoutine(float time, std::function<void()> callback) {
    co_await engine::WaitSeconds{time};
    if (callback) callback();
}

void SoundManager::PlayVibration() {
    if (IsVibrationOn()) engine::Audio::of(engine()).vibrate();
}

}  // namespace Tavrik
