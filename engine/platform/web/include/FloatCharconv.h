#pragma once
// Floating-point std::to_chars and std::from_chars, which libc++ 13 (the browser build's standard
// library) does not have yet: the shortest text that reads back as the same value, as the standard
// asks. The browser build includes this before every source (-include); nothing else sees it.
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

// The fewest digits (%g, or %f for fixed) that give the value back.
template <class T>
std::to_chars_result shortest(char* first, char* last, T value, bool fixed) {
    char buf[400];
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    int n = 0;
    for (int digits = fixed ? 0 : 1; digits <= (fixed ? 60 : maxDigits); ++digits) {
        n = std::snprintf(buf, sizeof buf, fixed ? "%.*f" : "%.*g", digits, static_cast<double>(value));
        if (parse<T>(buf) == value) break;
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
    return chomp_web_charconv::shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return chomp_web_charconv::shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return chomp_web_charconv::shortest(first, last, value, format == chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return chomp_web_charconv::shortest(first, last, value, format == chars_format::fixed);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return chomp_web_charconv::read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return chomp_web_charconv::read(first, last, value);
}
}  // namespace std
