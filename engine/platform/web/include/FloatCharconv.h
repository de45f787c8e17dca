#pragma once
// Floating-point std::to_chars and std::from_chars, which libc++ 13 (the browser build's standard
// library) does not have yet: the shortest text that reads back as the same value, as the standard
// asks (100 is "100", not "1e+02"). The browser build includes this before every source (-include); nothing
// else sees it.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace chomp_web_charconv {

template <class T>
T parse(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest digits in printf's style (%.*e, %.*f or %.*g) that give the value back; its length
// (the last one tried when none does).
template <class T>
int fewestDigits(char (&buf)[400], T value, const char* style, int from, int to, bool* exact) {
    int n = 0;
    *exact = false;
    for (int digits = from; digits <= to && !*exact; ++digits) {
        n = std::snprintf(buf, sizeof buf, style, digits, static_cast<double>(value));
        *exact = parse<T>(buf) == value;
    }
    return n;
}

// As the standard asks: fixed or scientific, whichever is shorter (a tie goes to fixed); with a
// format, that style's shortest.
template <class T>
std::to_chars_result shortest(char* first, char* last, T value, std::chars_format format, bool plain) {
    char buf[400];
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    bool exact = false;
    int n = 0;
    if (value != value || value - value != 0) {  // nan, inf
        n = std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    } else if (plain) {
        char sci[400];
        const int s = fewestDigits(sci, value, "%.*e", 0, maxDigits - 1, &exact);
        n = fewestDigits(buf, value, "%.*f", 0, 60, &exact);
        if (!exact || n > s) {
            std::memcpy(buf, sci, static_cast<size_t>(s) + 1);
            n = s;
        }
    } else if (format == std::chars_format::fixed) {
        n = fewestDigits(buf, value, "%.*f", 0, 60, &exact);
    } else if (format == std::chars_format::scientific) {
        n = fewestDigits(buf, value, "%.*e", 0, maxDigits - 1, &exact);
    } else {
        n = fewestDigits(buf, value, "%.*g", 1, maxDigits, &exact);
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    value = static_cast<T>(v);
    return {first + (end - text.c_str()), std::errc()};
}

}  // namespace chomp_web_charconv

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return chomp_web_charconv::shortest(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return chomp_web_charconv::shortest(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return chomp_web_charconv::shortest(first, last, value, format, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return chomp_web_charconv::shortest(first, last, value, format, false);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return chomp_web_charconv::read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return chomp_web_charconv::read(first, last, value);
}
}  // namespace std
