#pragma once
// A match for the benchmarks: its own data directory and store, an engine (headless, or drawing
// through a renderer on the given window), and the match runner at a campaign level or on a
// multiplayer map. The crowd can be resized before the match starts (it is spawned on the first frame).
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/MatchRunner.h"
#include "city/LevelSpawnEnemy.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "multiplayer/VumExecute.h"

struct BenchMatch {
    // citizens 0: the level's own crowd. window null: headless. multiPlayerMap 1 or 2: a match of ten
    // on that map instead of the campaign level.
    BenchMatch(int level, int citizens, std::shared_ptr<engine::Window> window = nullptr,
               float timeLimit = 1e9f, int multiPlayerMap = 0)
        : dir(std::filesystem::temp_directory_path() /
              ("chomp_bench_match_" + std::to_string(level) + "_" + std::to_string(citizens) + "_" +
               std::to_string(multiPlayerMap))) {
        std::filesystem::create_directories(dir);
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir / "prefs.db").string()));
        VumSave::Unload();
        VumGame::VumExecute::Reset();
        eng = std::make_unique<engine::Engine>(
            engine::EngineConfig{CHOMP_CONTENT_DIR, dir.string(), 3, window == nullptr});
        if (window) {
            eng->setService(window);
            eng->addModule(std::make_unique<engine::Renderer>(window));
        }
        MatchOptions options;
        options.Level = level;
        options.MultiPlayerMap = multiPlayerMap;
        options.Autoplay = true;
        options.TimeLimit = timeLimit;
        options.Headless = window == nullptr;
        runner = std::make_unique<MatchRunner>(*eng, options);
        if (citizens > 0) LevelSpawnEnemy::Instance().MaxEnemy = citizens;
    }
    ~BenchMatch() {
        runner.reset();
        eng.reset();
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) eng->tick(eng->time().fixedDeltaTime());
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<MatchRunner> runner;
};
