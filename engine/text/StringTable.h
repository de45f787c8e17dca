#pragma once
// One language's texts by key, and the patterns that fill numbers and names into them.
//
// A table is a flat JSON object of key -> pattern. Keys starting with '@' are settings of the table:
// "@plural" is "one-other" (a count of exactly 1 takes the first form) or "none" (always the last
// form). In a pattern `{name}` is replaced by that argument and `{name|form1|form2}` picks a form by
// the argument's count under the table's plural rule; `{{` and `}}` are literal braces.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct TextArg {
    TextArg(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    TextArg(std::string n, const char* v) : name(std::move(n)), value(v) {}
    TextArg(std::string n, long long v) : name(std::move(n)), value(std::to_string(v)) {}
    TextArg(std::string n, int v) : TextArg(std::move(n), static_cast<long long>(v)) {}
    std::string name;
    std::string value;
};
using TextArgs = std::vector<TextArg>;

class StringTable {
public:
    enum class PluralRule { None, OneOther };

    // Parses a table; false with a message naming the place (a byte, or the key as a JSON pointer)
    // when the document is not one or a pattern is malformed.
    bool parse(std::string_view json, std::string& error);
    bool contains(std::string_view key) const;
    const std::string* find(std::string_view key) const;
    std::vector<std::string> keys() const;
    PluralRule pluralRule() const { return plural_; }
    void set(std::string key, std::string pattern) { texts_[std::move(key)] = std::move(pattern); }

    // Fills a pattern; a missing argument leaves its placeholder as written.
    static std::string fill(std::string_view pattern, const TextArgs& args, PluralRule rule);
    // Names of the arguments a pattern uses, in order of first use.
    static std::vector<std::string> argumentNames(std::string_view pattern);
    // Why a pattern is malformed (an unclosed or stray brace, a placeholder without a name); empty
    // when it is not.
    static std::string patternProblem(std::string_view pattern);
    // "/key: uses {x}, ..." for each argument a pattern uses that the reference's pattern for the
    // same key does not: the game fills only what the default table names.
    std::vector<std::string> argumentsNotIn(const StringTable& reference) const;
    static std::string pointerTo(std::string_view key);

private:
    std::unordered_map<std::string, std::string> texts_;
    PluralRule plural_ = PluralRule::None;
};

}  // namespace engine
