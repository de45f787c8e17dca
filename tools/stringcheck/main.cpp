// stringcheck: the string tables in content/Strings against the keys the content and the game's
// code use. Prints one line per missing or unused key and exits 1 when there is any.
//
//   stringcheck [--content DIR] [--source DIR]...
#include <filesystem>
#include <iostream>

#include "engine/text/StringCheck.h"
#include "engine/text/Strings.h"

int main(int argc, char** argv) {
    engine::StringCheckInput in;
    std::string content = CHOMP_CONTENT_DIR;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--content" || a == "--source") && i + 1 < argc) {
            (a == "--content" ? content : sources.emplace_back()) = argv[++i];
        } else {
            std::cerr << "usage: stringcheck [--content DIR] [--source DIR]...\n";
            return 2;
        }
    }
    if (sources.empty()) {
        const std::filesystem::path root = std::filesystem::path(content).parent_path();
        sources = {(root / "game").string(), (root / "app").string()};
    }
    in.tablesDir = content + "/Strings";
    in.languages = engine::Strings::languages();
    in.contentDirs = {content};
    in.sourceDirs = sources;
    // The settings row names each language by a key made from its code.
    for (const std::string& lang : engine::Strings::languages()) in.alsoUsed.push_back("language." + lang);
    const std::vector<std::string> problems = engine::checkStrings(in);
    for (const std::string& p : problems) std::cerr << "stringcheck: " << p << "\n";
    if (!problems.empty()) return 1;
    std::cout << "stringcheck: every key is in every table and used\n";
    return 0;
}
