#pragma once
// The game's one sound layer. Cues are named ("sfx_click", "mfx_menu") and found in the content
// folder as Sounds/<name>.wav (or .ogg), synthesised at build time by tools/soundgen.
//   - music: one track at a time, looping; asking for the playing track again keeps it going;
//   - effects: one-shots on pooled channels, each with its volume, stoppable by its voice;
//   - mute switches for music and effects (muted music keeps its place and is silent);
//   - vibration: a log line and a rumble of the open gamepads.
// Every request is recorded (a bounded list), so headless tests can check which cues the game asked
// for; the headless backend plays nothing. A cue with no file is silent, with one error line.
// Scene objects play through an AudioSource (engine/audio/AudioSource.h).
//
//   engine::Audio::of(engine).playEffect("sfx_eat", 0.8f);
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

struct SoundCue {
    enum class Kind { Music, StopMusic, Effect, Vibrate };
    Kind kind = Kind::Effect;
    std::string name;
    float volume = 1.0f;
    bool audible = true;  // false when muted or when the cue has no file
    uint64_t frame = 0;
};

class Audio {
public:
    Audio(std::string contentDir, std::unique_ptr<AudioBackend> backend);
    ~Audio();

    // The engine's sound layer, made on first use: SDL2_mixer for a windowed engine (the null
    // backend when no device opens), the null backend for a headless one.
    static Audio& of(Engine& engine);
    static Audio& current();
    // Replaces the engine's sound layer (a test's scripted backend, or the mixer in a tool).
    static Audio& install(Engine& engine, std::unique_ptr<AudioBackend> backend);

    // Returns a number for this request (0 when the cue has no file): the request made last owns the
    // music channel, so a source can tell whether its track is still the one playing.
    uint64_t playMusic(const std::string& name, float volume = 1.0f, bool loop = true);
    void stopMusic();
    bool musicPlaying() const;
    // The track asked for last (empty after stopMusic) and the number of that request (0 after stopMusic).
    const std::string& currentMusic() const { return music_; }
    uint64_t musicRequest() const { return musicRequest_; }
    // The volume of the playing track, as if asked for with it.
    void setTrackVolume(float volume);
    // 0 when the cue has no file or effects are muted.
    VoiceId playEffect(const std::string& name, float volume = 1.0f);
    void stopEffect(VoiceId voice);
    void setEffectVolume(VoiceId voice, float volume);
    void stopEffects();
    void vibrate(int milliseconds = 200, float strength = 0.75f);

    void setMusicMuted(bool muted);
    bool musicMuted() const { return musicMuted_; }
    void setEffectsMuted(bool muted) { effectsMuted_ = muted; }
    bool effectsMuted() const { return effectsMuted_; }
    // Master volumes, multiplied into every request.
    void setMusicVolume(float v);
    void setEffectsVolume(float v) { effectsVolume_ = v; }

    // The file a cue plays, or empty when there is none.
    std::string fileFor(const std::string& name) const;
    bool hasSound(const std::string& name) const { return !fileFor(name).empty(); }
    // Seconds a cue lasts (read from its WAV header once); 0 when it has no readable WAV file.
    float clipLength(const std::string& name);
    // Seconds of a WAV file; 0 when it is not a PCM WAV file.
    static float wavDuration(const std::string& file);

    // ---- the record ----
    const std::deque<SoundCue>& cues() const { return cues_; }
    int count(std::string_view name, SoundCue::Kind kind = SoundCue::Kind::Effect) const;
    void clearCues() { cues_.clear(); }
    AudioBackend& backend() { return *backend_; }

    static constexpr size_t kRecordLimit = 4096;

private:
    void record(SoundCue::Kind kind, const std::string& name, float volume, bool audible);
    bool fileOrReport(const std::string& name, std::string& file);
    // What the music channel plays at: silent while muted, else the track's volume times the master.
    float musicOutputVolume() const;

    std::string root_;
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    uint64_t musicRequest_ = 0;
    uint64_t lastMusicRequest_ = 0;
    float musicRequestVolume_ = 1.0f;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::deque<SoundCue> cues_;
    std::set<std::string> reported_;
    std::map<std::string, float> lengths_;
    mutable std::map<std::string, std::string> files_;  // cue -> the file found for it
};

}  // namespace engine
