#pragma once
// Every sound of the game: looping background music on sources it creates and reuses (one music at
// a time), one-shot effects on pooled sources from the sound pool, and vibration. It keeps the three
// player preferences "music", "sound" and "vibration" (1 = on; anything else or absent = off).
// One per scene, set up in the scene's content (the template "Audio/SoundManager"); callers go
// through SoundUtils.
//
// Content: {"type": "SoundManager", "volume": 1, "volumeMusic": 1, "debugLevel": true,
//           "musics": ["mfx_menu", ...], "sounds": ["sfx_eat", ...]}
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

namespace Tavrik {

class SoundManager : public MonoBase {
public:
    // The pooled one-shot source, spawned from the sound pool (PoolUtils::POOL_SOUND_KEY).
    static inline const std::string SoundPoolTemplate = "sound_pool";
    // Where that template lives; a scene whose sound pool does not list it gets it from here.
    static inline const std::string SoundPoolTemplatePath = "Audio/sound_pool";
    // How long a pooled source outlives its clip before it goes back to the pool.
    static constexpr float DespawnMargin = 0.15f;

    float volume = 1.0f;
    float volumeMusic = 1.0f;
    // Refused plays are written to the log.
    bool debugLevel = false;
    // Clip names (content sounds) this manager may play.
    std::vector<std::string> musics;
    std::vector<std::string> sounds;
    // One source per music clip started since the manager was made, each on a child named after it.
    std::vector<engine::Ref<engine::AudioSource>> musicList;

    // The cached manager, or the first one of the loaded scene; nullptr when the scene has none.
    static SoundManager* Instance();

    bool IsMusicOn() const;
    bool IsSoundOn() const;
    bool IsVibrationOn() const;
    void MusicOn();
    void MusicOff();
    void SoundOn();
    void SoundOff();
    void VibrationOn();
    void VibrationOff();

    void PlayMusic(const std::string& musicName);
    void PlayMusic(const std::string& musicName, float volume);
    void PlayMusic(const std::string& musicName, float volume, bool isReload);
    bool IsMusicPlay(const std::string& music) const;
    void StopAllMusic();
    void StopMusic(const std::string& music);
    void ReplayMusic(const std::string& music);
    void PlayContinue(const std::string& music);

    void PlaySound(const std::string& soundName);
    void PlaySound(const std::string& soundName, float vol);
    void PlaySoundDelay(const std::string& soundName, float delay);
    void PlaySoundAtPosition(const std::string& soundName, glm::vec3 pos, float volume);
    // The clip of `sounds` with this name, or empty when there is none.
    std::string GetAudioClipByName(const std::string& name) const;
    void TimeSoundRoutine(float time, std::function<void()> callback);
    void PlayVibration();

private:
    static inline engine::Ref<SoundManager> _instance;

    engine::AudioSource* musicSource(const std::string& name) const;
    // A source from the sound pool, active at pos; nullptr when the pool cannot make one.
    engine::AudioSource* spawnSource(glm::vec3 pos);
    // A pooled one-shot source holding the named clip, not yet playing; none without the clip.
    engine::AudioSource* prepareEffect(const std::string& soundName, glm::vec3 pos);
    // Plays it at this volume and returns it to the pool when the clip is over.
    void playEffect(engine::AudioSource& source, float vol);
    void refused(const char* what, const std::string& name) const;
    engine::Routine WaitRoutine(float time, std::function<void()> callback);
};

}  // namespace Tavrik
