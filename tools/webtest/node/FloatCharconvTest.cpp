// The browser build's floating-point to_chars (engine/platform/web/include/FloatCharconv.h), built by
// emscripten and run under node by make test-web: the shortest text that reads back, fixed or
// scientific as the standard picks (the shorter, a tie to fixed). Prints each wrong one; exit 1.
#include <cstdio>
#include <cstring>
#include <limits>

#include "FloatCharconv.h"

namespace {

int wrong = 0;

template <class T>
void expect(T value, const char* want, std::chars_format format = std::chars_format::general,
            bool plain = true) {
    char text[64];
    auto r = plain ? std::to_chars(text, text + sizeof text, value)
                   : std::to_chars(text, text + sizeof text, value, format);
    *r.ptr = '\0';
    if (std::strcmp(text, want) != 0) {
        std::printf("to_chars(%.17g) gives %s, not %s\n", static_cast<double>(value), text, want);
        ++wrong;
    }
}

}  // namespace

int main() {
    expect(100.0, "100");  // not "1e+02"
    expect(100.0f, "100");
    expect(123456.0, "123456");
    expect(100000.0, "1e+05");  // shorter than "100000"
    expect(1e20, "1e+20");
    expect(0.1, "0.1");
    expect(0.1f, "0.1");
    expect(-3.5, "-3.5");
    expect(0.0, "0");
    expect(1e-7, "1e-07");
    expect(1234.5678, "1234.5678");
    expect(std::numeric_limits<double>::infinity(), "inf");
    expect(2.5, "2.5", std::chars_format::fixed, false);
    expect(100.0, "100", std::chars_format::fixed, false);
    expect(100.0, "1e+02", std::chars_format::scientific, false);
    double back = 0;
    const char* text = "12.75";
    std::from_chars(text, text + 5, back);
    if (back != 12.75) {
        std::printf("from_chars(12.75) gives %g\n", back);
        ++wrong;
    }
    std::printf(wrong ? "FloatCharconvTest: %d wrong\n" : "FloatCharconvTest: ok\n", wrong);
    return wrong ? 1 : 0;
}
