#pragma once
// Clock texts for countdowns and a short unique id. Each conversion prints the parts of the time span
// (minutes 0..59, hours 0..23), not totals: 3600 seconds read "00:00" as minutes and seconds.
// A negative count (a timer that stepped past zero) reads as zero.
#include <string>

class StringUtils {
public:
    // Number format with thousands separators.
    static inline const std::string Currency = "#,##0";

    static std::string ConvertSecondTo_M_S(int seconds);        // "01:15"
    static std::string ConvertSecondTo_H_M_S(int seconds);      // "01:02:03"
    static std::string ConvertSecondTo_D_H_M_S(float seconds);  // "01:02:03:04"
    static std::string ConvertSecondTo_M_S_MS(float seconds);   // "01:15:250"
    static std::string ConvertSecondTo_S(float seconds);        // "15"

    // The first 15 characters of a new random GUID written as 32 hexadecimal digits.
    static std::string GenerateUniqueId();
};
