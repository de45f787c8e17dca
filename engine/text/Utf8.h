#pragma once
// UTF-8 helpers: decoding with validation (overlong forms, surrogates and values past U+10FFFF are
// invalid), counting and cutting by code point. Text labels and input fields work in code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at pos and moves pos past it; false (pos unchanged) when invalid there.
bool next(std::string_view s, size_t& pos, char32_t& cp);
bool valid(std::string_view s);
// Code points in a valid string (an invalid byte counts as one).
size_t length(std::string_view s);
// Byte offset of the index-th code point (the size of s when past the end).
size_t offsetOf(std::string_view s, size_t index);
void append(std::string& out, char32_t cp);
// Invalid bytes become U+FFFD.
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);

}  // namespace engine::utf8
