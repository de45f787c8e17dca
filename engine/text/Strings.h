#pragma once
// The language every screen reads from: the default table and the chosen one (a key the chosen
// table lacks falls back to the default table, then to the key itself). Changing the language
// bumps the revision, which keyed labels watch to refresh themselves.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/StringTable.h"

namespace engine {

class Strings {
public:
    // The language codes there are tables for ("default" first).
    static const std::vector<std::string>& languages();
    static bool known(std::string_view code);
    // The language for a list of preferred locales ("zh_CN", "en-US", ...): the first that has a
    // table by its language part; "default" when none does.
    static std::string pickForLocales(const std::vector<std::string>& locales);

    // Reads dir/default.json and dir/<code>.json and makes them current; throws ContentError
    // (nothing changed) naming the file and the place when one is missing or bad, or when a
    // pattern of the chosen table uses an argument the default table's does not.
    static void loadOrThrow(const std::string& dir, const std::string& code);
    // The same, false with the error's line instead of throwing.
    static bool load(const std::string& dir, const std::string& code, std::string& error);
    // Makes tables current directly (tests, tools).
    static void set(std::string code, StringTable fallback, StringTable chosen);

    static const std::string& language();
    static uint64_t revision();
    static std::string text(std::string_view key, const TextArgs& args = {});
    static bool has(std::string_view key);
};

}  // namespace engine
