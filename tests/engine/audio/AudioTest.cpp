// The sound layer: what the headless backend records, the mute switches, missing cues, and the
// SDL2_mixer backend on SDL's dummy audio driver (every synthesised cue loads; channels are stolen
// when all 32 are busy).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>

#include "TestEngine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Kind = SoundCue::Kind;

std::vector<std::string> recipeCues() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(fs::path(CHOMP_CONTENT_DIR) / "Sounds" / "recipes"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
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

    EXPECT_EQ(audio.count("mfx_menu", Kind::Music), 2);
    EXPECT_EQ(audio.count("sfx_eat"), 2);
    EXPECT_EQ(audio.count("vibrate", Kind::Vibrate), 1);
    const auto& cues = audio.cues();
    ASSERT_EQ(cues.size(), 7u);
    EXPECT_EQ(cues[3].name, "sfx_eat");
    EXPECT_FLOAT_EQ(cues[3].volume, 0.8f);
    EXPECT_EQ(cues[3].frame, cues[0].frame + 3);
    EXPECT_EQ(cues[5].kind, Kind::StopMusic);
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

TEST(Audio, EveryRecipeWasSynthesisedByTheBuild) {
    auto cues = recipeCues();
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
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mixer = std::make_unique<MixerAudioBackend>();
        if (!mixer->ok()) GTEST_SKIP() << "no audio device, even the dummy one";
    }
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerTest, EveryCueLoadsAndPlays) {
    testing_support::TestEngine t;
    Audio audio(t.engine.resources().root(), nullptr);
    LogCapture log;
    for (auto& c : recipeCues()) {
        std::string file = audio.fileFor(c);
        ASSERT_FALSE(file.empty()) << c;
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
    for (int i = 0; i < MixerAudioBackend::kChannels + 8; ++i)
        ASSERT_TRUE(mixer->playEffect(file, 0.3f)) << i;
    EXPECT_EQ(mixer->effectsPlaying(), MixerAudioBackend::kChannels);
    EXPECT_EQ(mixer->steals(), 8);
    mixer->stopEffects();
    EXPECT_EQ(mixer->effectsPlaying(), 0);
}

TEST_F(MixerTest, MixerMissingFileFailsWithAnErrorLine) {
    LogCapture log;
    EXPECT_FALSE(mixer->playEffect("/nonexistent/sfx.wav", 1.0f));
    EXPECT_FALSE(mixer->playMusic("/nonexistent/mfx.wav", 1.0f, true));
    EXPECT_EQ(log.errorCount(), 2);
}

}  // namespace
