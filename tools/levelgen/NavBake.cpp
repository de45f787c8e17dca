/*
 * Runs each named level in a real engine for a few frames until the navigation system has a mesh,
 * then saves that mesh or, when checking, only reports whether the baked one was used.
 * Preferences, save and room state are process-wide, so they are reset around each level, and the
 * data goes to a temporary folder that is removed at the end. A level that fails is reported and
 * counted, and the loop goes on.
 */
#include "NavBake.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "autoplay/MatchRunner.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/KeyValueStore.h"
#include "multiplayer/VumExecute.h"

namespace fs = std::filesystem;

namespace levelgen {
namespace {

// The mesh is made on the match's first frame; a few more cover a level that starts late.
constexpr int kFramesToWait = 5;

// The number after the last '_': the campaign level, or the map of "Level_io_<map>".
int levelNumber(const std::string& name) {
    // "Level_7" gives 7 and "Level_io_3" gives 3. A name that does not end in a number makes stoi
    // throw.
    return std::stoi(name.substr(name.rfind('_') + 1));
}

bool isMultiPlayerMap(const std::string& name) {
    return name.rfind("Level_io_", 0) == 0;
}

}  // namespace

std::string bakedMeshPath(const std::string& levelName) {
    return "Levels/" + levelName + ".nav";
}

int bakeNavMeshes(const fs::path& content, const std::vector<std::string>& levels, bool check) {
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path data = fs::temp_directory_path() / ("chomp_levelgen_" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::Log::setQuiet(true);
    int bad = 0;
    for (const std::string& name : levels) {
        const fs::path file = content / bakedMeshPath(name);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((data / (name + ".db")).string()));
        VumSave::Unload();
        VumGame::VumExecute::Reset();  // each map's room drawn as in a fresh game
        std::string problem;
        {
            engine::Engine eng({content.string(), data.string(), 1, true});
            MatchOptions options;
            if (isMultiPlayerMap(name)) {
                options.Level = 1;
                options.MultiPlayerMap = levelNumber(name);
            } else {
                options.Level = levelNumber(name);
            }
            options.QuitAtEnd = false;
            MatchRunner runner(eng, options);
            engine::NavigationSystem* nav = nullptr;
            // Stops at the first frame that has a mesh. The system is looked up again after each
            // tick, as it may not be there before the level has loaded.
            for (int i = 0; i < kFramesToWait && !(nav && nav->hasNavMesh()); ++i) {
                eng.tick(eng.time().fixedDeltaTime());
                nav = eng.scene().findSystem<engine::NavigationSystem>();
            }
            if (!nav || !nav->hasNavMesh()) {
                problem = "the level made no navigation mesh";
            } else if (check) {
                // A mesh that had to be built afresh means the file did not serve; nothing is
                // written in this mode.
                if (!nav->lastBuild().baked) problem = "is missing or stale (run levelgen to bake it)";
            } else if (!nav->lastBuild().baked && !nav->saveBaked(file.string())) {
                problem = "cannot be written";
            } else {
                std::cout << name << ": navigation mesh " << (nav->lastBuild().baked ? "up to date" : "baked")
                          << ", " << nav->lastBuild().tiles << " tiles, " << nav->lastBuild().polygons
                          << " polygons\n";
            }
        }
        // The block above has closed, so the runner and the engine are gone before the save is
        // unloaded and the store taken away.
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        if (!problem.empty()) {
            std::cerr << "levelgen: " << file.string() << " " << problem << "\n";
            ++bad;
        }
    }
    std::error_code ec;
    // The error code form does not throw, so a failed clean-up cannot lose the count.
    fs::remove_all(data, ec);
    return bad;
}

}  // namespace levelgen
