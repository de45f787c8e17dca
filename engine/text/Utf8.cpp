/*
 * Converts between UTF-8 bytes and code points, and counts or cuts strings by code point. The
 * reading functions all step through next, and length, offsetOf and decode skip a single byte when
 * it fails, so their indices agree even on invalid input.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

// The lead byte gives the sequence length and the top bits, and each continuation byte adds six
// more. E4 BD A0 gives 4, 3D and 20 in hex, which join to U+4F60. Both pos and cp are written only
// on success.
bool next(std::string_view s, size_t& pos, char32_t& cp) {
    if (pos >= s.size()) return false;
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(pos);
    int extra;
    char32_t v;
    if (c < 0x80) {
        cp = c;
        ++pos;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        v = c & 0x07;
    } else {
        // A stray continuation byte or a lead byte of F8 and above.
        return false;
    }
    if (pos + extra >= s.size()) return false;  // truncated sequence
    for (int i = 1; i <= extra; ++i) {
        unsigned char k = b(pos + i);
        if ((k & 0xC0) != 0x80) return false;
        v = (v << 6) | (k & 0x3F);
    }
    // Smallest value that needs each number of extra bytes. C0 80 decodes to 0, below 0x80, so it
    // is rejected as overlong.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (v < kMin[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    cp = v;
    pos += extra + 1;
    return true;
}

bool valid(std::string_view s) {
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size())
        if (!next(s, pos, cp)) return false;
    return true;
}

size_t length(std::string_view s) {
    size_t pos = 0, n = 0;
    char32_t cp;
    while (pos < s.size()) {
        // A truncated sequence therefore counts once per byte: E4 BD at the end of a string adds
        // two.
        if (!next(s, pos, cp)) ++pos;
        ++n;
    }
    return n;
}

size_t offsetOf(std::string_view s, size_t index) {
    size_t pos = 0;
    char32_t cp;
    for (size_t i = 0; i < index && pos < s.size(); ++i)
        if (!next(s, pos, cp)) ++pos;
    return pos;
}

// Picks the shortest form for cp. The caller must pass a valid code point, as surrogates and
// values past U+10FFFF are not filtered here.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    // An upper bound, since each code point uses up at least one byte.
    out.reserve(s.size());
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        if (next(s, pos, cp)) {
            out += cp;
        } else {
            out += U'\uFFFD';
            ++pos;
        }
    }
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

}  // namespace engine::utf8
