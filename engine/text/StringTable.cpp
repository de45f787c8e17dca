/*
 * Turns a JSON table into checked patterns and fills those patterns with arguments. parse accepts
 * a text only if patternProblem finds nothing wrong with it, while set stores a pattern unchecked,
 * so fill has to cope with malformed ones as well. patternProblem, fill and argumentNames each
 * scan the pattern themselves under the same rule: a doubled brace is a literal, and any other '{'
 * opens a placeholder that runs to the next '}'. A change to the syntax has to be made in all
 * three.
 */
#include "engine/text/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Splits "name|a|b" at the bars.
std::vector<std::string_view> splitBars(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running i up to and including s.size() pushes the piece after the last bar. Empty input
    // therefore yields one empty part, and callers may read [0] without a check. The parts are
    // views into s.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '|') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// With duplicate names the first argument wins. The pointer is into args and lasts no longer than
// it does.
const TextArg* findArg(const TextArgs& args, std::string_view name) {
    for (const TextArg& a : args)
        if (a.name == name) return &a;
    return nullptr;
}

// Needs a name and at least one form in parts. Under OneOther, {n|coin|coins} gives "coin" for "1"
// and "coins" for "2"; with a single form, or under None, the last form is taken.
std::string_view pickForm(const std::vector<std::string_view>& parts, const std::string& value,
                          StringTable::PluralRule rule) {
    // parts[0] is the argument's name, the forms follow.
    if (rule == StringTable::PluralRule::OneOther && parts.size() >= 3) {
        char* end = nullptr;
        long long n = std::strtoll(value.c_str(), &end, 10);
        // The whole value must be a number: an empty value leaves end at the start, and "1.5"
        // stops at the dot, so both take the second form.
        bool isOne = end != value.c_str() && *end == '\0' && n == 1;
        return parts[isOne ? 1 : 2];
    }
    return parts.back();
}

}  // namespace

bool StringTable::parse(std::string_view json, std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error is the one that carries a byte offset, and it has to be caught before its
        // base class below.
        error = "byte " + std::to_string(e.byte) + ": malformed JSON: " + e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object of key to text";
        return false;
    }
    // Earlier failures leave the table as it was. From here on a failure leaves it partly filled,
    // so a caller should use the table only when parse returns true.
    texts_.clear();
    plural_ = PluralRule::None;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string place = pointerTo(it.key());
        if (!it.value().is_string()) {
            error = place + ": the text is not a string";
            return false;
        }
        const std::string& v = it.value().get_ref<const std::string&>();
        if (it.key() == "@plural") {
            if (v != "one-other" && v != "none") {
                error = place + ": expected one-other or none, got '" + v + "'";
                return false;
            }
            plural_ = v == "one-other" ? PluralRule::OneOther : PluralRule::None;
            continue;
        }
        if (std::string why = patternProblem(v); !why.empty()) {
            error = place + ": " + why;
            return false;
        }
        texts_[it.key()] = v;
    }
    return true;
}

// Works in one direction: an argument that only the reference uses is not reported, and neither is
// a key the reference lacks. If the default text is "{count} left" and this one "{n} left", the
// line names {n}.
std::vector<std::string> StringTable::argumentsNotIn(const StringTable& reference) const {
    std::vector<std::string> problems;
    for (const std::string& key : keys()) {
        const std::string* base = reference.find(key);
        if (!base) continue;
        const std::vector<std::string> allowed = argumentNames(*base);
        for (const std::string& a : argumentNames(*find(key)))
            if (std::find(allowed.begin(), allowed.end(), a) == allowed.end())
                problems.push_back(pointerTo(key) + ": uses {" + a +
                                   "}, which the default table's text does not fill");
    }
    return problems;
}

// Escapes the key as one JSON pointer step, so "a/b~c" becomes "/a~1b~0c".
std::string StringTable::pointerTo(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string StringTable::patternProblem(std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Tested before single braces, otherwise the first half of "{{" would be taken for a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '}')
            return "a '}' at byte " + std::to_string(i) + " closes no placeholder (write }} for one)";
        if (c != '{') continue;
        // Looks for either brace because placeholders do not nest: in "{a{b}" the second '{' shows
        // that the one at byte 0 was not closed.
        const size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] == '{')
            return "the placeholder at byte " + std::to_string(i) + " is never closed (write {{ for a brace)";
        if (splitBars(pattern.substr(i + 1, close - i - 1))[0].empty())
            return "the placeholder at byte " + std::to_string(i) + " names no argument";
        // Moves onto the closing brace so that the loop steps past it; it must not be judged as a
        // stray '}' or as half of a "}}".
        i = close;
    }
    return {};
}

bool StringTable::contains(std::string_view key) const {
    return find(key) != nullptr;
}

// The pointer is into the table: a later parse invalidates it, and set on the same key changes the
// text behind it.
const std::string* StringTable::find(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::keys() const {
    std::vector<std::string> out;
    out.reserve(texts_.size());
    for (const auto& [k, v] : texts_) out.push_back(k);
    // The map has no fixed order; sorting keeps reports the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// With n = 1, "{n} {n|coin|coins}" under OneOther becomes "1 coin". Values and forms are appended
// without being scanned again, so braces inside a value come out as they are.
std::string StringTable::fill(std::string_view pattern, const TextArgs& args, PluralRule rule) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        // A stray '}' or an unclosed '{' finds no close and is copied as an ordinary character.
        size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        std::vector<std::string_view> parts = splitBars(inner);
        const TextArg* arg = findArg(args, parts[0]);
        if (!arg) {
            out.append(pattern.substr(i, close - i + 1));
        } else if (parts.size() == 1) {
            out += arg->value;
        } else {
            out.append(pickForm(parts, arg->value, rule));
        }
        i = close;
    }
    return out;
}

// "{b} {a|x|y} {b}" gives b, a: forms are ignored and a repeated name is listed once. An unclosed
// '{' ends the scan with the names found so far.
std::vector<std::string> StringTable::argumentNames(std::string_view pattern) {
    std::vector<std::string> names;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
            pattern[i + 1] == pattern[i]) {
            ++i;
            continue;
        }
        if (pattern[i] != '{') continue;
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) break;
        std::string name(splitBars(pattern.substr(i + 1, close - i - 1))[0]);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        i = close;
    }
    return names;
}

}  // namespace engine
