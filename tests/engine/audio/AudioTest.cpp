// The sound layer: what the headless backend records, the mute switches, missing cues, clip lengths,
// audio sources on objects, and the SDL2_mixer backend on SDL's dummy audio driver (every
// synthesised cue loads; channels are stolen when all 32 are busy; one voice stops alone).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Kind = SoundCue::Kind;

// Names each synthesised cue by the stem of its recipe file, so sfx_eat.json gives sfx_eat.
// Directory iteration has no fixed order; the sort makes the loops over the cues run the same way
// each time.
std::vector<std::string> recipeCues() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(fs::path(CHOMP_CONTENT_DIR) / "Sounds" / "recipes"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A silent 16-bit mono PCM file; extraChunk puts a "LIST" chunk of odd size before the samples.
void writeWav(const fs::path& file, int frames, int rate = 44100, bool extraChunk = false,
              uint16_t format = 1) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Mono 16-bit samples take two bytes a frame: 22050 frames make 44100 bytes.
    const uint32_t data = static_cast<uint32_t>(frames) * 2;
    // The chunk's 8-byte header, 5 bytes of content and 1 pad byte, 14 in all. RIFF chunks begin
    // on even offsets, so an odd-sized one is padded.
    const uint32_t extra = extraChunk ? 8 + 5 + 1 : 0;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header. It sums 4 for "WAVE", 8 + 16 for the format
    // chunk, the extra chunk, and 8 + data for the samples: 22050 frames without the extra chunk
    // give 36 + 44100 = 44136.
    u32(4 + 8 + 16 + extra + 8 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(format);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, two for each sample: 44100 Hz gives 88200. The block size of 2 bytes and
    // the 16 bits per sample below must agree with it.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    if (extraChunk) {
        out.write("LIST", 4);
        // The stated size is 5 although 6 bytes follow, since the pad byte is not counted. A
        // reader that skips only 5 bytes lands on the pad and misses the "data" chunk.
        u32(5);
        out.write("abcde\0", 6);
    }
    out.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST(Audio, HeadlessBackendRecordsTheCuesAskedFor) {
    testing_support::TestEngine t;
    Audio& audio = Audio::of(t.engine);
    audio.playMusic("mfx_menu");
    audio.playMusic("mfx_menu");
    EXPECT_TRUE(audio.musicPlaying());
    audio.playMusic("mfx_crowd_chaos", 0.5f);
    EXPECT_EQ(audio.currentMusic(), "mfx_crowd_chaos");
    t.frames(3);
    audio.playEffect("sfx_eat", 0.8f);
    audio.playEffect("sfx_eat");
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    audio.vibrate(150);

    // Asking for the track that already plays is recorded again, so the count is of requests, not
    // of tracks started.
    EXPECT_EQ(audio.count("mfx_menu", Kind::Music), 2);
    EXPECT_EQ(audio.count("sfx_eat"), 2);
    EXPECT_EQ(audio.count("vibrate", Kind::Vibrate), 1);
    const auto& cues = audio.cues();
    // The record keeps the order of the calls: 0 and 1 are the menu music, 2 the crowd music, 3
    // and 4 the two effects, 5 the stop and 6 the vibration. The three frames run between cues 2
    // and 3 show up as a difference of 3 in their frame stamps.
    ASSERT_EQ(cues.size(), 7u);
    EXPECT_EQ(cues[3].name, "sfx_eat");
    EXPECT_FLOAT_EQ(cues[3].volume, 0.8f);
    EXPECT_EQ(cues[3].frame, cues[0].frame + 3);
    EXPECT_EQ(cues[5].kind, Kind::StopMusic);
    // A stop carries the name of the track it ended.
    EXPECT_EQ(cues[5].name, "mfx_crowd_chaos");
}

TEST(Audio, MutedAndMissingCuesAreSilentButRecorded) {
    testing_support::TestEngine t;
    Audio& audio = Audio::of(t.engine);
    audio.setEffectsMuted(true);
    audio.playEffect("sfx_click");
    EXPECT_FALSE(audio.cues().back().audible);
    audio.setEffectsMuted(false);
    audio.playEffect("sfx_click");
    EXPECT_TRUE(audio.cues().back().audible);

    audio.setMusicMuted(true);
    audio.playMusic("mfx_bonus");
    EXPECT_FALSE(audio.cues().back().audible);
    EXPECT_EQ(audio.currentMusic(), "mfx_bonus") << "muted music keeps its place";

    LogCapture log;
    audio.playEffect("sfx_no_such_cue");
    audio.playEffect("sfx_no_such_cue");
    // Two requests for the missing cue give one error line, so a cue asked for repeatedly does not
    // flood the log; both requests still count in the record.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.hasError("sfx_no_such_cue"));
    EXPECT_FALSE(audio.cues().back().audible);
    EXPECT_EQ(audio.count("sfx_no_such_cue"), 2);
}

TEST(Audio, VibrationIsALogLine) {
    testing_support::TestEngine t;
    LogCapture log;
    Audio::of(t.engine).vibrate(300);
    EXPECT_NE(log.infos().find("vibrate 300 ms"), std::string::npos);
}

TEST(Audio, ClipLengthsComeFromTheWavHeader) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "Sounds");
    writeWav(dir.path() / "Sounds" / "sfx_plain.wav", 52920);                  // 1.2 s at 44.1 kHz
    writeWav(dir.path() / "Sounds" / "sfx_list.wav", 24000, 48000, true);      // 0.5 s after a padded chunk
    writeWav(dir.path() / "Sounds" / "sfx_float.wav", 4800, 48000, false, 3);  // not PCM
    std::ofstream(dir.path() / "Sounds" / "sfx_junk.wav") << "not a wav file";
    // The engine gets the temporary directory as its content root, so the clip names below lead to
    // the files just written.
    testing_support::TestEngine t(dir.str());
    Audio& audio = Audio::of(t.engine);
    EXPECT_NEAR(audio.clipLength("sfx_plain"), 1.2f, 1e-6f);
    EXPECT_NEAR(audio.clipLength("sfx_list"), 0.5f, 1e-6f);
    // A format other than PCM, a file that is no WAV and a missing file all give a length of
    // exactly 0.
    EXPECT_EQ(audio.clipLength("sfx_float"), 0.0f);
    EXPECT_EQ(audio.clipLength("sfx_junk"), 0.0f);
    EXPECT_EQ(audio.clipLength("sfx_absent"), 0.0f);
    // The shipped cues are read the same way.
    EXPECT_NEAR(
        Audio::wavDuration(fs::path(engine::Resources::generatedRoot()) / "Sounds" / "sfx_buy_upgrade.wav"),
        0.75f, 1e-4f);
}

TEST(AudioSource, LoopingSourcesShareTheMusicChannel) {
    testing_support::TestEngine t;
    Audio& audio = Audio::of(t.engine);
    auto& menu = t.scene().createObject("mfx_menu").addComponent<AudioSource>();
    auto& chaos = t.scene().createObject("mfx_crowd_chaos").addComponent<AudioSource>();
    menu.clip = "mfx_menu";
    chaos.clip = "mfx_crowd_chaos";
    menu.loop = chaos.loop = true;

    menu.play();
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(audio.count("mfx_menu", Kind::Music), 1);
    chaos.play();  // takes the channel
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(chaos.isPlaying());
    menu.stop();  // no longer its track: the other music goes on
    EXPECT_TRUE(chaos.isPlaying());
    EXPECT_EQ(audio.currentMusic(), "mfx_crowd_chaos");

    chaos.gameObject().setActive(false);  // a hidden source falls silent
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_FALSE(chaos.isPlaying());
    // The source takes the channel again so that the destroy has music to silence; the check comes
    // one frame after it.
    menu.play();
    t.scene().destroy(menu.gameObject());
    t.frames(1);
    EXPECT_FALSE(audio.musicPlaying());
}

TEST(AudioSource, AOneShotPlaysForItsClipLength) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "Sounds");
    // 22050 frames at the default 44100 Hz last 0.5 s.
    writeWav(dir.path() / "Sounds" / "sfx_half.wav", 22050);
    testing_support::TestEngine t(dir.str());
    Audio& audio = Audio::of(t.engine);
    auto& source = t.scene().createObject("Source").addComponent<AudioSource>();
    source.clip = "sfx_half";
    source.volume = 0.4f;
    EXPECT_NEAR(source.clipLength(), 0.5f, 1e-6f);

    source.play();
    ASSERT_EQ(audio.count("sfx_half"), 1);
    EXPECT_FLOAT_EQ(audio.cues().back().volume, 0.4f);
    EXPECT_FALSE(audio.musicPlaying()) << "a one-shot never touches the music channel";
    // 0.45 s is still inside the 0.5 s clip; the further 0.1 s brings the time to 0.55 s, past its
    // end. Both checks keep 0.05 s away from the end itself, where a single frame could decide the
    // result.
    t.seconds(0.45f);
    EXPECT_TRUE(source.isPlaying());
    t.seconds(0.1f);
    EXPECT_FALSE(source.isPlaying());

    source.play();
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.clip = "sfx_absent";
    source.play();  // silent, and never playing
    EXPECT_FALSE(source.isPlaying());
}

TEST(Audio, EveryRecipeWasSynthesisedByTheBuild) {
    auto cues = recipeCues();
    // A floor for the count: with an empty recipe directory the last loop would pass without
    // checking anything.
    ASSERT_GE(cues.size(), 25u);
    testing_support::TestEngine t;
    Audio& audio = Audio::of(t.engine);
    for (const char* needed :
         {"mfx_menu", "mfx_crowd_chaos", "mfx_bonus", "mfx_human", "sfx_click", "sfx_eat", "sfx_dinosaur",
          "sfx_footstep", "sfx_bomb_explosion", "sfx_level_up", "sfx_popup"})
        EXPECT_TRUE(std::find(cues.begin(), cues.end(), needed) != cues.end()) << needed;
    for (auto& c : cues)
        EXPECT_TRUE(audio.hasSound(c)) << c << ".wav is missing: build the chomp_sounds target";
}

// SDL_AUDIODRIVER=dummy gives a device that plays nowhere; skip where SDL has no such driver.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. The variable must
        // be set before the backend is made, because SDL reads it when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mixer = std::make_unique<MixerAudioBackend>();
        // A skip in SetUp keeps the test body from running, so the bodies use mixer without asking
        // ok() again.
        if (!mixer->ok()) GTEST_SKIP() << "no audio device, even the dummy one";
    }
    // GoogleTest builds a new fixture for each test, so every test has its own backend and its
    // steal count does not carry over from another.
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerTest, EveryCueLoadsAndPlays) {
    testing_support::TestEngine t;
    // This Audio only turns cue names into file paths; the sounds are played on the fixture's
    // mixer directly.
    Audio audio(t.engine.resources().root(), nullptr);
    LogCapture log;
    for (auto& c : recipeCues()) {
        std::string file = audio.fileFor(c);
        ASSERT_FALSE(file.empty()) << c;
        // rfind from position 0 can match only at the start, so this is a prefix test: mfx_ cues
        // play as looping music, the others as effects.
        if (c.rfind("mfx_", 0) == 0) {
            EXPECT_TRUE(mixer->playMusic(file, 0.5f, true)) << c;
            EXPECT_TRUE(mixer->musicPlaying());
        } else {
            EXPECT_TRUE(mixer->playEffect(file, 0.5f)) << c;
        }
    }
    EXPECT_EQ(log.errorCount(), 0) << log.errors();
    mixer->stopMusic();
    EXPECT_FALSE(mixer->musicPlaying());
}

TEST_F(MixerTest, StealsTheOldestChannelWhenAllAreBusy) {
    testing_support::TestEngine t;
    Audio audio(t.engine.resources().root(), nullptr);
    std::string file = audio.fileFor("sfx_bomb_explosion");  // long enough to outlast the loop
    ASSERT_FALSE(file.empty());
    // With 32 channels this makes 40 requests: the first 32 fill the channels and each of the last
    // 8 cuts a playing voice. So 32 are still playing afterwards and 8 steals are counted.
    for (int i = 0; i < MixerAudioBackend::kChannels + 8; ++i)
        ASSERT_TRUE(mixer->playEffect(file, 0.3f)) << i;
    EXPECT_EQ(mixer->effectsPlaying(), MixerAudioBackend::kChannels);
    EXPECT_EQ(mixer->steals(), 8);
    mixer->stopEffects();
    EXPECT_EQ(mixer->effectsPlaying(), 0);
}

TEST_F(MixerTest, AVoiceStopsAloneAndAStolenVoiceIsGone) {
    testing_support::TestEngine t;
    Audio audio(t.engine.resources().root(), nullptr);
    std::string file = audio.fileFor("sfx_bomb_explosion");
    ASSERT_FALSE(file.empty());
    VoiceId first = mixer->playEffect(file, 0.3f);
    VoiceId second = mixer->playEffect(file, 0.3f);
    // An id of 0 means that no voice started, as for the missing file in the last test; live
    // voices must have ids of their own, or stopping one could stop another.
    ASSERT_NE(first, 0u);
    ASSERT_NE(first, second);
    mixer->stopEffect(first);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
    mixer->stopEffect(first);  // already stopped: nothing more
    EXPECT_EQ(mixer->effectsPlaying(), 1);

    mixer->stopEffect(second);
    EXPECT_EQ(mixer->effectsPlaying(), 0);

    // With every channel busy, one more effect cuts an older one: stopping every old voice then
    // leaves the newest playing, since the cut voice no longer owns its channel.
    std::vector<VoiceId> old;
    for (int i = 0; i < MixerAudioBackend::kChannels; ++i) old.push_back(mixer->playEffect(file, 0.3f));
    VoiceId newest = mixer->playEffect(file, 0.3f);
    ASSERT_NE(newest, 0u);
    // All channels were free before the loop, so its 32 effects cut nothing and only the 33rd
    // steals. Of the 32 old ids, 31 still own a channel; the stop of the remaining one must leave
    // the newest voice alone.
    EXPECT_EQ(mixer->steals(), 1);
    for (VoiceId v : old) mixer->stopEffect(v);
    EXPECT_EQ(mixer->effectsPlaying(), 1);
    mixer->stopEffect(newest);
    EXPECT_EQ(mixer->effectsPlaying(), 0);
}

TEST_F(MixerTest, MixerMissingFileFailsWithAnErrorLine) {
    // The capture begins after SetUp has made the backend, so only these two failing calls are
    // counted, one error line each.
    LogCapture log;
    EXPECT_FALSE(mixer->playEffect("/nonexistent/sfx.wav", 1.0f));
    EXPECT_FALSE(mixer->playMusic("/nonexistent/mfx.wav", 1.0f, true));
    EXPECT_EQ(log.errorCount(), 2);
}

}  // namespace
