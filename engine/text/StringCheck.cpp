/*
 * Reports keys that are used but absent from a string table, keys in a table that nothing uses,
 * and patterns whose arguments the default table lacks. The tables are parsed first; content files
 * and sources are then scanned into one map from key to file, and each table is compared with that
 * map in both directions. Since emplace leaves an existing entry alone, the scan order decides
 * which file a message names: content, then source, then the keys passed in.
 */
#include "engine/text/StringCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/text/StringTable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Uses = std::map<std::string, std::string>;  // key -> the first file naming it

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The whole string must match: "mission.title" and "wave.2" do, "mission" has no dot and
// "Mission.title" starts with a capital.
bool keyShaped(const std::string& s) {
    static const std::regex shape("[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+");
    return std::regex_match(s, shape);
}

void collectJson(const nlohmann::json& j, const std::string& file, Uses& uses) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            // A member named exactly "Key" counts whatever its text looks like, so a misshapen key
            // still reaches the comparison. Longer names need a key-shaped value, which keeps
            // "hotKey": "space" out.
            bool keyMember =
                name == "Key" || (name.size() > 3 && name.ends_with("Key") && it.value().is_string() &&
                                  keyShaped(it.value().get<std::string>()));
            // A list named ...Keys holds keys too (one per entry, such as a name for each monster).
            const bool keyList = name.size() > 4 && name.ends_with("Keys") && it.value().is_array();
            if (keyMember && it.value().is_string() && !it.value().get<std::string>().empty()) {
                uses.emplace(it.value().get<std::string>(), file);
            } else if (keyList) {
                for (const auto& e : it.value())
                    if (e.is_string() && keyShaped(e.get<std::string>()))
                        uses.emplace(e.get<std::string>(), file);
            } else
                collectJson(it.value(), file, uses);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collectJson(e, file, uses);
    }
}

void collectContent(const std::string& dir, const std::string& tablesDir, Uses& uses) {
    std::error_code ec;
    const fs::path skip = fs::weakly_canonical(tablesDir, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The tables are JSON too, but their contents are not uses. Turning recursion off takes
        // effect at the next increment, which then steps over the directory.
        if (it->is_directory() && fs::weakly_canonical(it->path(), ec) == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".json") continue;
        // With exceptions off, a malformed file gives a discarded value and adds no uses.
        nlohmann::json j = nlohmann::json::parse(readAll(it->path()), nullptr, false);
        if (!j.is_discarded()) collectJson(j, it->path().string(), uses);
    }
}

void collectSource(const std::string& dir, Uses& uses) {
    // Group 1 is the key without its quotes. The quotes must touch the key, so "mission.title: "
    // does not match. The raw text is searched, comments included.
    static const std::regex literal("\"([a-z][a-z0-9_]*(?:\\.[a-z0-9_]+)+)\"");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readAll(it->path());
        // The iterators point into text, so it has to stay a named local for the whole loop.
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            uses.emplace((*m)[1].str(), it->path().string());
    }
}

}  // namespace

std::vector<std::string> checkStrings(const StringCheckInput& in) {
    std::vector<std::string> problems;
    std::map<std::string, StringTable> tables;
    for (const std::string& lang : in.languages) {
        const std::string file = in.tablesDir + "/" + lang + ".json";
        std::string error;
        // tables[lang] creates the entry that parse fills. A file that does not exist skips parse,
        // so error stays empty and the message is "cannot be read".
        if (!fs::exists(file) || !tables[lang].parse(readAll(file), error))
            problems.push_back(file + ": " + (error.empty() ? "cannot be read" : error));
    }
    // Comparing with a table that failed to load would bury the real problem under a missing-key
    // line for each key it lacks.
    if (!problems.empty()) return problems;
    Uses uses;
    for (const std::string& d : in.contentDirs) collectContent(d, in.tablesDir, uses);
    for (const std::string& d : in.sourceDirs) collectSource(d, uses);
    for (const std::string& k : in.alsoUsed) uses.emplace(k, "(built at run time)");
    for (const auto& [lang, table] : tables) {
        const std::string file = in.tablesDir + "/" + lang + ".json";
        for (const auto& [key, where] : uses)
            if (!table.contains(key))
                problems.push_back(file + ": key '" + key + "' is missing (used by " + where + ")");
        // parse keeps "@plural" out of the texts, so that setting does not turn up here as an
        // unused key.
        for (const std::string& key : table.keys())
            if (!uses.count(key)) problems.push_back(file + ": key '" + key + "' is used by nothing");
        if (lang != "default" && tables.count("default"))
            for (const std::string& p : table.argumentsNotIn(tables.at("default")))
                problems.push_back(file + ": " + p);
    }
    return problems;
}

}  // namespace engine
