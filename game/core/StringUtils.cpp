/*
 * Turns second counts into clock texts and makes short random ids. Every conversion takes the same
 * path: the seconds become whole milliseconds, these are cut into a Span, and the parts the text
 * needs are printed with leading zeros. Larger parts that a text leaves out are dropped, not
 * carried into the smaller ones.
 */
#include "core/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// A time span cut into its parts. Fractions of a second are rounded to the nearest millisecond.
struct Span {
    int64_t days, hours, minutes, seconds, milliseconds;
};

// Each part is the total in its own unit, wrapped at the next larger one; days have no wrap. For
// example 3,661,250 ms gives 0 days, 1 hour, 1 minute, 1 second and 250 ms.
Span spanOfMilliseconds(int64_t totalMs) {
    if (totalMs < 0) totalMs = 0;
    return Span{totalMs / 86'400'000, totalMs / 3'600'000 % 24, totalMs / 60'000 % 60, totalMs / 1000 % 60,
                totalMs % 1000};
}

Span spanOf(int seconds) {
    // Widened before multiplying: in 32 bits the product would overflow above 2,147,483 seconds,
    // about 25 days.
    return spanOfMilliseconds(int64_t{seconds} * 1000);
}

Span spanOf(float seconds) {
    // Rounding to milliseconds can carry upward: 59.9996 seconds becomes 60,000 ms and reads as
    // one full minute.
    double ms = static_cast<double>(seconds) * 1000.0;
    if (!(ms > 0.0)) return spanOfMilliseconds(0);  // also NaN
    if (ms > 9.0e15) ms = 9.0e15;                   // far beyond any clock, and still exact
    return spanOfMilliseconds(std::llround(ms));
}

// The pattern must use %lld for each value it prints. Values beyond those the pattern names are
// ignored, so shorter texts just leave them out.
std::string format(const char* pattern, int64_t a, int64_t b = 0, int64_t c = 0, int64_t d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, static_cast<long long>(a), static_cast<long long>(b),
                  static_cast<long long>(c), static_cast<long long>(d));
    return buf;
}

}  // namespace

std::string StringUtils::ConvertSecondTo_M_S(int seconds) {
    Span s = spanOf(seconds);
    return format("%02lld:%02lld", s.minutes, s.seconds);
}

std::string StringUtils::ConvertSecondTo_H_M_S(int seconds) {
    Span s = spanOf(seconds);
    return format("%02lld:%02lld:%02lld", s.hours, s.minutes, s.seconds);
}

// A float holds each whole second only up to 16,777,216, about 194 days; longer spans are shown in
// coarser steps.
std::string StringUtils::ConvertSecondTo_D_H_M_S(float seconds) {
    Span s = spanOf(seconds);
    return format("%02lld:%02lld:%02lld:%02lld", s.days, s.hours, s.minutes, s.seconds);
}

std::string StringUtils::ConvertSecondTo_M_S_MS(float seconds) {
    Span s = spanOf(seconds);
    return format("%02lld:%02lld:%03lld", s.minutes, s.seconds, s.milliseconds);
}

std::string StringUtils::ConvertSecondTo_S(float seconds) {
    Span s = spanOf(seconds);
    return format("%02lld", s.seconds);
}

std::string StringUtils::GenerateUniqueId() {
    // One generator per thread, seeded on that thread's first call, so concurrent calls share no
    // state and need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = rng();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 0x0F];
    }
    // The cut keeps 15 digits, and the 13th of them is the fixed version digit 4, so 14 digits are
    // random. The variant digit comes 17th and is cut off.
    return out.substr(0, 15);
}
