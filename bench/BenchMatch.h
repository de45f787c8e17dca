#pragma once
// A headless campaign match for the benchmarks: a fresh store in a temporary folder, the bot
// playing, no time limit. Construct, tick, destroy.
#include <filesystem>
#include <memory>
#include <string>

#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "match/MatchRunner.h"

struct BenchMatch {
    // name: the temporary folder's suffix, one per live match.
    BenchMatch(int level, const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("chomp_bench_" + name);
        std::filesystem::create_directories(dir);
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir / "prefs.db").string()));
        VumSave::Unload();
        eng =
            std::make_unique<engine::Engine>(engine::EngineConfig{CHOMP_CONTENT_DIR, dir.string(), 3, true});
        MatchOptions options;
        options.Level = level;
        options.Autoplay = true;
        options.TimeLimit = 1e9f;
        runner = std::make_unique<MatchRunner>(*eng, options);
    }
    ~BenchMatch() {
        runner.reset();
        eng.reset();
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) eng->tick(eng->time().fixedDeltaTime());
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<MatchRunner> runner;
};
