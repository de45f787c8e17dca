// soundgen: synthesises the game's sounds from their recipes.
//   soundgen --out content/Sounds content/Sounds/recipes/*.json
// Each recipe "name.json" becomes "name.wav" in the output folder (written whole, then renamed, so
// a half-written file is never seen). Exit code 1 when a recipe is wrong, naming it and the place.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "Synth.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (a == "--help") {
            std::printf("usage: soundgen --out DIR RECIPE.json...\n");
            return 0;
        } else
            recipes.push_back(a);
    }
    if (outDir.empty() || recipes.empty()) {
        std::fprintf(stderr, "soundgen: usage: soundgen --out DIR RECIPE.json...\n");
        return 2;
    }
    fs::create_directories(outDir);
    int failures = 0;
    for (const std::string& file : recipes) {
        std::string name = fs::path(file).stem().string();
        try {
            std::ifstream in(file);
            if (!in) throw std::runtime_error("cannot read the file");
            nlohmann::json recipe = nlohmann::json::parse(in);
            soundgen::Rendered sound = soundgen::render(recipe, name);
            fs::path target = fs::path(outDir) / (name + ".wav");
            fs::path tmp = target;
            tmp += ".tmp" + std::to_string(getpid());
            if (!soundgen::writeWav(tmp.string(), sound))
                throw std::runtime_error("cannot write " + tmp.string());
            fs::rename(tmp, target);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundgen: %s: %s\n", file.c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
