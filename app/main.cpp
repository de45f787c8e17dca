// chompcity: parses the command line, opens the store and the log in the data directory, and runs
// the game loop (windowed, or headless at a fixed step).
#include <filesystem>
#include <iostream>
#include <random>

#include "CommandLine.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

int main(int argc, char** argv) {
    CommandLine cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = CommandLine::parse(args, cli)) {
        std::cerr << "chompcity: " << *error << "\n";
        return 2;
    }
    if (cli.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    std::string dataDir = cli.dataDir.empty() ? CommandLine::defaultDataDir() : cli.dataDir;
    std::string contentDir = cli.contentDir.empty() ? std::string(CHOMP_CONTENT_DIR) : cli.contentDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "chompcity: cannot create data directory " << dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::Log::setFile(dataDir + "/chompcity.log");
    try {
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(dataDir + "/chompcity.db"));
        uint64_t seed = cli.seedGiven ? cli.seed : std::random_device{}();
        engine::Engine engine({contentDir, dataDir, seed, cli.headless});
        engine::log("chompcity: seed ", seed, ", data in ", dataDir);
        engine.runFixed(cli.frames < 0 ? 1 : cli.frames);
    } catch (const engine::ContentError& e) {
        engine::logError("chompcity: bad content: ", e.what());
        return 1;
    } catch (const std::exception& e) {
        engine::logError("chompcity: ", e.what());
        return 1;
    }
    return 0;
}
