/*
 * Walks JSON text once, token by token, and writes a copy in which a value that cannot be read
 * becomes null or is dropped along with its comma, while other text is copied as it stands. Clean
 * runs a Cleaner, whose loop keeps a stack of Frames for the open containers, checks strings
 * through scanString and passes numbers and literals to scalar. Both routes report trouble through
 * unreadable, which looks at the top Frame to choose between null and leaving the element out. The
 * grammar is not checked in full here; that stays with the parser that reads the result.
 */
#include "data/SaveTextCleaner.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "core/JsonUtils.h"

namespace {

// A key from the text, short enough for a log line.
std::string shown(const std::string& raw) {
    constexpr size_t kMax = 40;
    return raw.size() <= kMax ? raw : raw.substr(0, kMax) + "...";
}

// One open container. The top of the stack decides whether a string is a member name or a value,
// and its path and key or index give the place named in a note.
struct Frame {
    bool object = false;
    bool expectKey = false;
    bool skipComma = false;  // a left-out first element leaves its comma behind
    // Counts elements of the source text, left-out ones included, so a note points at the position
    // in the stored list, not in the cleaned one.
    size_t index = 0;
    std::string path;  // of the container itself
    std::string key;   // the member being read
    // Names seen so far in this object, as raw text between the quotes; escapes are not decoded,
    // so two spellings of one name count as different.
    std::unordered_set<std::string> keys;
};

// Length of the UTF-8 sequence that starts at s[i], or 0 when it is not a valid one.
size_t utf8Length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t len = 0;
    uint32_t min = 0, cp = 0;
    // The lead byte gives the length and the first payload bits. 0xC0 and 0xC1 are left out
    // because they could only start overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with cp 0x03 and ends as 0x03 << 6 |
        // 0x29 = 0xE9.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below the 0x800 a three-byte sequence must
    // reach), surrogates and values past the end of Unicode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Value of the four hex digits at s[i], in either case: 00e9 gives 0xE9. Empty when fewer than
// four characters remain or one is not a hex digit.
std::optional<uint32_t> hex4(const std::string& s, size_t i) {
    if (i + 4 > s.size()) return std::nullopt;
    uint32_t v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

// Finds the end of the string token that opens at s[i] (one past its closing quote); why says what
// makes its content unreadable, empty when nothing does. nullopt when it never closes.
std::optional<size_t> scanString(const std::string& s, size_t i, std::string& why) {
    size_t j = i + 1;
    while (j < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[j]);
        if (c == '"') return j + 1;
        if (c == '\\') {
            if (j + 1 >= s.size()) return std::nullopt;
            if (s[j + 1] != 'u') {
                // Steps over the escaped character too, so that an escaped quote does not end the
                // string.
                j += 2;
                continue;
            }
            const std::optional<uint32_t> u = hex4(s, j + 2);
            if (!u) {
                why = "a bad \\u escape";
                j += 2;
                continue;
            }
            j += 6;
            if (*u >= 0xDC00 && *u <= 0xDFFF) why = "a lone surrogate escape";
            if (*u >= 0xD800 && *u <= 0xDBFF) {
                const std::optional<uint32_t> low =
                    j + 1 < s.size() && s[j] == '\\' && s[j + 1] == 'u' ? hex4(s, j + 2) : std::nullopt;
                if (low && *low >= 0xDC00 && *low <= 0xDFFF)
                    j += 6;
                else
                    why = "a lone surrogate escape";
            }
            continue;
        }
        if (c < 0x20) {
            why = "a control character";
            ++j;
        } else if (c < 0x80) {
            ++j;
        } else if (const size_t len = utf8Length(s, j)) {
            j += len;
        } else {
            why = "bytes that are not UTF-8";
            // Moves one byte and goes on, because the end of the token is needed even when its
            // content is already known to be unreadable.
            ++j;
        }
    }
    return std::nullopt;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Serves one run: the output is moved out at the end. It keeps references to the text and the
// notes, so both must outlive it.
class Cleaner {
public:
    Cleaner(const std::string& text, std::vector<std::string>& notes) : s_(text), notes_(notes) {}

    // The cleaned text, or nullopt when the structure cannot be followed.
    std::optional<std::string> run() {
        out_.reserve(s_.size());
        size_t i = 0;
        while (i < s_.size()) {
            const char c = s_[i];
            if (isSpace(c) || c == ':') {
                out_ += c;
                ++i;
            } else if (c == '{' || c == '[') {
                // Checked before the push, so at most kMaxDepth containers are ever open.
                if (stack_.size() >= static_cast<size_t>(json_detail::kMaxDepth)) return std::nullopt;
                Frame f;
                f.object = c == '{';
                f.expectKey = f.object;
                // The path comes from the parent's frame, so it must be taken before the new one
                // is pushed. The root gets an empty path, which makes its members read as
                // "/GameData".
                f.path = stack_.empty() ? "" : place();
                stack_.push_back(std::move(f));
                out_ += c;
                ++i;
            } else if (c == '}' || c == ']') {
                if (stack_.empty()) return std::nullopt;
                // The closer is not compared with the kind of its opener; a mismatched one is
                // copied for the parser to judge.
                stack_.pop_back();
                out_ += c;
                ++i;
            } else if (c == ',') {
                if (stack_.empty()) return std::nullopt;
                Frame& f = stack_.back();
                ++i;
                if (f.object) {
                    // After a comma in an object the next string is a name again; string() clears
                    // the flag once it has read one.
                    f.expectKey = true;
                } else {
                    ++f.index;
                    // The element before this comma was left out with nothing kept ahead of it, so
                    // the comma goes too: [1e999, 2] becomes [ 2].
                    if (f.skipComma) {
                        f.skipComma = false;
                        continue;
                    }
                }
                out_ += c;
            } else if (c == '"') {
                const std::optional<size_t> end = string(i);
                if (!end) return std::nullopt;
                i = *end;
            } else {
                i = scalar(i);
            }
        }
        if (!stack_.empty()) return std::nullopt;
        return std::move(out_);
    }

private:
    // Where the value being read sits ("/DinoData/Owners/3").
    std::string place() const {
        if (stack_.empty()) return "document";
        const Frame& f = stack_.back();
        return f.path + "/" + (f.object ? shown(f.key) : std::to_string(f.index));
    }

    // Handles the string token at i as a member name or a value and returns the position after it,
    // or nothing when it never closes, which ends the run.
    std::optional<size_t> string(size_t i) {
        std::string why;
        const std::optional<size_t> end = scanString(s_, i, why);
        if (!end) return std::nullopt;
        const std::string token = s_.substr(i, *end - i);
        if (!stack_.empty() && stack_.back().object && stack_.back().expectKey) {
            Frame& f = stack_.back();
            f.expectKey = false;
            // Set before any note is made, since place() builds the path from it. A closed token
            // has both quotes, so the length is at least 2.
            f.key = token.substr(1, token.size() - 2);
            if (!why.empty()) {
                // No record has such a member: a name nothing matches is skipped when read.
                notes_.push_back(f.path + ": a member name with " + why + "; the member is skipped");
                f.key = "(unreadable)";
                out_ += "\"" + f.key + "\"";
                return end;
            }
            if (!f.keys.insert(f.key).second)
                notes_.push_back(place() + ": named twice in one record; the last is kept");
            out_ += token;
            return end;
        }
        if (why.empty())
            out_ += token;
        else
            unreadable(": a text with " + why);
        return end;
    }

    // A number or a literal: copied, except a number no double can hold.
    size_t scalar(size_t i) {
        size_t j = i;
        while (j < s_.size() && !isSpace(s_[j]) && s_[j] != ',' && s_[j] != '}' && s_[j] != ']' &&
               s_[j] != ':' && s_[j] != '"' && s_[j] != '{' && s_[j] != '[')
            ++j;
        if (j == i) ++j;  // a character the parser will refuse
        const std::string token = s_.substr(i, j - i);
        const char c = token[0];
        // strtod gives infinity for a number such as 1e999. The first character is tested so that
        // true, null or a stray word is copied unchanged.
        if ((c == '-' || (c >= '0' && c <= '9')) && std::isinf(std::strtod(token.c_str(), nullptr))) {
            unreadable(": the number " + shown(token) + " is past any range");
        } else {
            out_ += token;
        }
        return j;
    }

    // A member so read takes its default (null); a list element is left out, as the reader leaves out
    // one it cannot read.
    void unreadable(const std::string& why) {
        if (stack_.empty() || stack_.back().object) {
            notes_.push_back(place() + why + "; it takes its default");
            out_ += "null";
            return;
        }
        notes_.push_back(place() + why + "; left out");
        // In a list the opening bracket is already in the output, so a character is always found.
        // If it is a comma, that comma belongs to the dropped element: [1, 1e999, 3] is cut back
        // to [1 and then continues with ", 3".
        const size_t last = out_.find_last_not_of(" \t\n\r");
        if (out_[last] == ',')
            out_.erase(last);
        else
            stack_.back().skipComma = true;
    }

    const std::string& s_;
    std::vector<std::string>& notes_;
    std::vector<Frame> stack_;
    std::string out_;
};

}  // namespace

std::string SaveTextCleaner::Clean(const std::string& text, std::vector<std::string>& notes) {
    // Notes are gathered apart, so a run that gives up adds none to the caller's list and the text
    // returned is the untouched input.
    std::vector<std::string> found;
    std::optional<std::string> cleaned = Cleaner(text, found).run();
    if (!cleaned) return text;
    notes.insert(notes.end(), found.begin(), found.end());
    return std::move(*cleaned);
}
