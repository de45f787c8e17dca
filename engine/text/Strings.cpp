/*
 * Keeps one process-wide language state, made of a default table, a chosen table and a revision
 * number, and answers lookups from it. Loading reads and checks both tables in local variables and
 * hands them to set, the one place that replaces the current tables, so a failed load changes
 * nothing. Lookups try the chosen table, then the default one. No lock guards the state, so
 * loading must not overlap with lookups on another thread.
 */
#include "engine/text/Strings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

// Throws ContentError naming the file and the place when the table is missing or bad.
StringTable readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    StringTable table;
    std::string why;
    if (!table.parse(ss.str(), why)) {
        // The parser's message starts with its place ("/key: ..." or "byte 12: ...").
        const size_t colon = why.find(": ");
        // Splits "/menu.start: the text is not a string" into the place "/menu.start" and the
        // rest. A message with neither prefix, such as "malformed JSON: ...", stays whole and gets
        // an empty place.
        const bool placed = colon != std::string::npos && (why[0] == '/' || why.starts_with("byte "));
        throw ContentError(path, placed ? why.substr(0, colon) : "", placed ? why.substr(colon + 2) : why);
    }
    return table;
}

struct State {
    State() {
#ifdef CHOMP_STRINGS_DIR
        // Until a language is loaded every lookup reads the game's own table.
        try {
            fallback = readTable(std::string(CHOMP_STRINGS_DIR) + "/default.json");
        } catch (const ContentError&) {
            // The keys themselves show until a table is loaded.
        }
#endif
    }
    std::string code = "default";
    StringTable fallback;
    // Empty while the language is "default", which sends each lookup on to the fallback.
    StringTable chosen;
    uint64_t revision = 1;
};

// Built on the first call, so code that runs during static initialization in other files can
// already look up texts.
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

// "zh_CN" is cut to "zh" and "en-US" to "en"; a locale without a separator is used whole.
// "default" names a table and not a language, so it is passed over as a locale.
std::string Strings::pickForLocales(const std::vector<std::string>& locales) {
    for (const std::string& loc : locales) {
        std::string lang = loc.substr(0, loc.find_first_of("-_"));
        std::transform(lang.begin(), lang.end(), lang.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lang != "default" && known(lang)) return lang;
    }
    return "default";
}

// An unknown code is refused before any file is opened, and the code becomes part of a path only
// after that check.
void Strings::loadOrThrow(const std::string& dir, const std::string& code) {
    if (!known(code)) throw ContentError(dir, "", "no table for the language '" + code + "'");
    StringTable fallback = readTable(dir + "/default.json");
    StringTable chosen;
    if (code != "default") {
        const std::string path = dir + "/" + code + ".json";
        chosen = readTable(path);
        const std::vector<std::string> wrong = chosen.argumentsNotIn(fallback);
        if (!wrong.empty()) {
            // argumentsNotIn writes "/key: uses ...", so the separator is there to split at. Keys
            // come sorted, so the same mistake is named each time, and only the first one is.
            const size_t colon = wrong.front().find(": ");
            throw ContentError(path, wrong.front().substr(0, colon), wrong.front().substr(colon + 2));
        }
    }
    set(code, std::move(fallback), std::move(chosen));
}

// Only ContentError becomes a false result; other exceptions pass through. error is left untouched
// on success.
bool Strings::load(const std::string& dir, const std::string& code, std::string& error) {
    try {
        loadOrThrow(dir, code);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

// Checks neither the code nor the arguments; that is loadOrThrow's job. The revision grows even
// when the same language is set again, since the texts may differ.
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

// Each text is filled under the plural rule of the table it came from, so a default text keeps its
// own rule while another language is chosen. An unknown key comes back as it is, without its
// arguments.
std::string Strings::text(std::string_view key, const TextArgs& args) {
    const State& s = state();
    if (const std::string* p = s.chosen.find(key)) return StringTable::fill(*p, args, s.chosen.pluralRule());
    if (const std::string* p = s.fallback.find(key))
        return StringTable::fill(*p, args, s.fallback.pluralRule());
    return std::string(key);
}

}  // namespace engine
