#include "engine/text/Strings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool readTable(const std::string& path, StringTable& table, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    if (!table.parse(ss.str(), why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

struct State {
    State() {
#ifdef CHOMP_STRINGS_DIR
        // Until a language is loaded every lookup reads the game's own table.
        std::string error;
        readTable(std::string(CHOMP_STRINGS_DIR) + "/default.json", fallback, error);
#endif
    }
    std::string code = "default";
    StringTable fallback;
    StringTable chosen;
    uint64_t revision = 1;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& Strings::languages() {
    static const std::vector<std::string> codes = {"default", "en", "zh"};
    return codes;
}

bool Strings::known(std::string_view code) {
    const auto& l = languages();
    return std::find(l.begin(), l.end(), code) != l.end();
}

std::string Strings::pickForLocales(const std::vector<std::string>& locales) {
    for (const std::string& loc : locales) {
        std::string lang = loc.substr(0, loc.find_first_of("-_"));
        std::transform(lang.begin(), lang.end(), lang.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lang != "default" && known(lang)) return lang;
    }
    return "default";
}

bool Strings::load(const std::string& dir, const std::string& code, std::string& error) {
    if (!known(code)) {
        error = "unknown language '" + code + "'";
        return false;
    }
    StringTable fallback, chosen;
    if (!readTable(dir + "/default.json", fallback, error)) return false;
    if (code != "default" && !readTable(dir + "/" + code + ".json", chosen, error)) return false;
    set(code, std::move(fallback), std::move(chosen));
    return true;
}

void Strings::set(std::string code, StringTable fallback, StringTable chosen) {
    State& s = state();
    s.code = std::move(code);
    s.fallback = std::move(fallback);
    s.chosen = std::move(chosen);
    ++s.revision;
}

const std::string& Strings::language() {
    return state().code;
}

uint64_t Strings::revision() {
    return state().revision;
}

bool Strings::has(std::string_view key) {
    const State& s = state();
    return s.chosen.contains(key) || s.fallback.contains(key);
}

std::string Strings::text(std::string_view key, const TextArgs& args) {
    const State& s = state();
    if (const std::string* p = s.chosen.find(key)) return StringTable::fill(*p, args, s.chosen.pluralRule());
    if (const std::string* p = s.fallback.find(key))
        return StringTable::fill(*p, args, s.fallback.pluralRule());
    return std::string(key);
}

}  // namespace engine
