/*
 * Builds the scene the sound suites run in and reads its sound pool for them. The content folder
 * is put together in a temporary directory first, because the engine takes the folder's path when
 * it is constructed. A test then adds a manager from its template, switches the settings on if it
 * needs them, and counts the pooled sources that are active.
 */
#pragma once
// A headless scene over a content folder that links the shipped content, with its sounds, plus one
// extra cue of exactly 1.2 s ("sfx_test_long"); a fresh store, so every preference starts unwritten.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "audio/SoundManager.h"
#include "core/PoolUtils.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/store/KeyValueStore.h"

namespace sound_test {

namespace fs = std::filesystem;

// A silent 16-bit mono PCM file of `frames` samples at 44.1 kHz.
inline void writeWav(const fs::path& file, uint32_t frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes of headers plus two bytes a sample. For
    // 52920 frames that is 36 + 105840 = 105876.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 samples of 2 bytes each. It has to change together with the rate,
    // the channel count or the sample width.
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    std::string zeros(frames * 2, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

inline std::string linkedContent(const testing_support::TempDir& dir) {
    const fs::path real = CHOMP_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
        // Sounds becomes a real directory below. Were it a link like the rest, the extra cue would
        // be written into the real content.
        if (entry.path().filename() == "Sounds") continue;
        fs::create_symlink(entry.path(), dir.path() / entry.path().filename());
    }
    fs::create_directories(dir.path() / "Sounds");
    for (const auto& entry : fs::directory_iterator(fs::path(engine::Resources::generatedRoot()) / "Sounds"))
        if (entry.path().extension() == ".wav")
            fs::create_symlink(entry.path(), dir.path() / "Sounds" / entry.path().filename());
    writeWav(dir.path() / "Sounds" / "sfx_test_long.wav", 52920);  // 1.2 s
    return dir.str();
}

class SoundTest : public ::testing::Test {
protected:
    engine::Scene& scene() { return test.scene(); }
    engine::Audio& audio() { return engine::Audio::of(test.engine); }

    // The manager as scenes include it.
    Tavrik::SoundManager& addManager(const std::string& name = "SoundManager") {
        auto tmpl = test.engine.resources().loadTemplate("Audio/SoundManager");
        EXPECT_TRUE(tmpl);
        engine::GameObject& o = scene().instantiate(*tmpl);
        o.setName(name);
        auto* m = o.getComponent<Tavrik::SoundManager>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static void allOn(Tavrik::SoundManager& m) {
        m.MusicOn();
        m.SoundOn();
        m.VibrationOn();
    }
    engine::Pool* soundPool() {
        // The lookup can give null, which activeSources counts as no active sources.
        return scene().system<engine::PoolManager>().find(Tavrik::PoolUtils::POOL_SOUND_KEY);
    }
    size_t activeSources() {
        engine::Pool* p = soundPool();
        return p ? p->activeCount(Tavrik::SoundManager::SoundPoolTemplate) : 0;
    }

    // The order of these three matters: linkedContent needs the directory to exist before the
    // engine is built, and destruction runs backwards, so the engine goes before its folder and
    // the store.
    testing_support::StoreReset store;
    testing_support::TempDir content;
    testing_support::TestEngine test{linkedContent(content)};
};

}  // namespace sound_test
