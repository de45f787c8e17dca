// The engine's modules, read from the source tree: every engine/<module>/ file includes only its own
// module and the modules its module.cmake declares (by DEPS, directly), and nothing in engine/
// includes anything but engine headers (so never the game's). CMake itself refuses a cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Deps = std::map<std::string, std::set<std::string>>;

const fs::path kEngine = fs::path(CHOMP_SOURCE_DIR) / "engine";

// A file that cannot be opened gives an empty string, which declaredModules then reports as having
// no module call.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// module -> the engine modules it declares, from "chomp_engine_module(<name> DEPS ... LIBS ...)".
Deps declaredModules() {
    Deps deps;
    // Group 1 is the module's name and group 2 the rest up to the first closing parenthesis, so
    // the arguments must not hold one themselves.
    const std::regex call(R"(chomp_engine_module\(\s*(\w+)([^)]*)\))");
    const std::regex dep(R"(chomp_engine_(\w+))");
    for (const auto& dir : fs::directory_iterator(kEngine)) {
        const fs::path file = dir.path() / "module.cmake";
        if (!fs::exists(file)) continue;
        const std::string text = readAll(file);
        std::smatch m;
        if (!std::regex_search(text, m, call)) {
            ADD_FAILURE() << file << ": no chomp_engine_module call";
            continue;
        }
        // Indexing creates the entry even when nothing is declared, so a module without DEPS is
        // still scanned below.
        std::set<std::string>& mine = deps[m[1]];
        std::string args = m[2];
        // From "audio DEPS chomp_engine_core LIBS x" this keeps " DEPS chomp_engine_core ", so
        // engine names after LIBS do not count as declared. Without LIBS, find gives npos and the
        // whole text stays.
        args = args.substr(0, args.find("LIBS"));
        for (std::sregex_iterator it(args.begin(), args.end(), dep), end; it != end; ++it)
            if ((*it)[1] != "config") mine.insert((*it)[1]);
    }
    return deps;
}

TEST(ModuleDependencies, EveryModuleDeclaresWhatItIncludesAndNothingElseIsIncluded) {
    const Deps deps = declaredModules();
    // With an empty map the loop below would find no faults and the test would pass without
    // reading a file.
    ASSERT_GT(deps.size(), 10u) << "the engine's modules were not found under " << kEngine;
    // Only quoted includes match; those in angle brackets are passed over.
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    const std::regex engineHeader(R"(^engine/(\w+)/)");
    std::string faults;
    for (const auto& [module, declared] : deps) {
        // The name given in the module call must also be the directory's name, or this iterator
        // throws.
        for (const auto& entry : fs::recursive_directory_iterator(kEngine / module)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            int lineNo = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNo;
                std::smatch inc, owner;
                if (!std::regex_search(line, inc, include)) continue;
                const std::string header = inc[1];
                const std::string where =
                    fs::relative(entry.path(), CHOMP_SOURCE_DIR).string() + ":" + std::to_string(lineNo);
                // A header named without its engine/<module>/ prefix is a fault too, even if it
                // lies in the same directory.
                if (!std::regex_search(header, owner, engineHeader))
                    faults += where + ": includes \"" + header + "\", not an engine header\n";
                else if (owner[1] != module && !declared.count(owner[1]))
                    faults += where + ": includes " + header + " but " + module +
                              "'s module.cmake does not declare " + std::string(owner[1]) + "\n";
            }
        }
    }
    // Faults are gathered in one string, so a single run lists every bad include with its file and
    // line.
    EXPECT_EQ(faults, "");
}

}  // namespace
