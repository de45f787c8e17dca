#pragma once
// The string tables against what uses them: every key a content file or the code names must be in
// every table, every table key must be named somewhere, and a table's pattern may only use the
// arguments the default table's pattern uses.
//
// Content names a key in a JSON member "Key" (or one ending in "Key" whose value is key-shaped);
// code names one as a string literal shaped like a key ("mission.title": lower-case words joined
// by dots). Keys built at run time are passed in `alsoUsed`.
#include <string>
#include <vector>

namespace engine {

struct StringCheckInput {
    std::string tablesDir;               // holds default.json and <language>.json
    std::vector<std::string> languages;  // table names, "default" included
    std::vector<std::string> contentDirs;
    std::vector<std::string> sourceDirs;
    std::vector<std::string> alsoUsed;
};

// One line per problem (file and key named); empty when everything matches.
std::vector<std::string> checkStrings(const StringCheckInput& in);

}  // namespace engine
