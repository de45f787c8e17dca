#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::portable {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kSixthPi = 5.23598775598298815658e-01;
constexpr double kTwoPi = 6.28318530717958623200e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// Pi/2 in two parts: the first has 33 bits, so k times it is exact for every k below 2^20.
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanTwelfthPi = 2.67949192431122695760e-01;  // 2 - sqrt(3)
// Below this the two-part reduction is exact enough; above it a float is 1/128 or coarser apart
// and the reduction by fmod keeps the result the same everywhere, if less exact.
constexpr double kDirectLimit = 1.0e5;

struct Reduced {
    double r;      // within about pi/4 of zero
    int quadrant;  // x = r + quadrant * pi/2, modulo 2 pi
};

Reduced reduce(float x) {
    double d = x;
    if (!(std::fabs(d) < kDirectLimit)) d = std::fmod(d, kTwoPi);
    // Rounds to the nearest integer by IEEE addition alone (no call, the same bits everywhere).
    constexpr double kRounder = 0x1.8p52;
    const double k = (d * kTwoOverPi + kRounder) - kRounder;
    const double r = (d - k * kHalfPiHi) - k * kHalfPiLo;
    return {r, static_cast<int>(static_cast<int64_t>(k) & 3)};
}

// Taylor series: the first left-out term is below 1e-19 of the result for |r| <= pi/4.
double sinKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;
    p = -1.0 / 1307674368000.0 + r2 * p;
    p = 1.0 / 6227020800.0 + r2 * p;
    p = -1.0 / 39916800.0 + r2 * p;
    p = 1.0 / 362880.0 + r2 * p;
    p = -1.0 / 5040.0 + r2 * p;
    p = 1.0 / 120.0 + r2 * p;
    p = -1.0 / 6.0 + r2 * p;
    return r + r * r2 * p;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double p = -1.0 / 6402373705728000.0;
    p = 1.0 / 20922789888000.0 + r2 * p;
    p = -1.0 / 87178291200.0 + r2 * p;
    p = 1.0 / 479001600.0 + r2 * p;
    p = -1.0 / 3628800.0 + r2 * p;
    p = 1.0 / 40320.0 + r2 * p;
    p = -1.0 / 720.0 + r2 * p;
    p = 1.0 / 24.0 + r2 * p;
    p = -0.5 + r2 * p;
    return 1.0 + r2 * p;
}

// atan for |y| <= tan(pi/12): the series to y^29.
constexpr double kAtanTerms[] = {-1.0 / 3, 1.0 / 5,   -1.0 / 7, 1.0 / 9,   -1.0 / 11, 1.0 / 13,  -1.0 / 15,
                                 1.0 / 17, -1.0 / 19, 1.0 / 21, -1.0 / 23, 1.0 / 25,  -1.0 / 27, 1.0 / 29};

double atanSeries(double y) {
    const double y2 = y * y;
    double p = 0.0;
    for (int n = 13; n >= 0; --n) p = kAtanTerms[n] + y2 * p;
    return y + y * y2 * p;
}

// atan of a >= 0 (infinity included).
double atanPositive(double a) {
    if (a > 1.0) return std::isinf(a) ? kHalfPi : kHalfPi - atanPositive(1.0 / a);
    if (a > kTanTwelfthPi) return kSixthPi + atanSeries((a * kSqrt3 - 1.0) / (a + kSqrt3));
    return atanSeries(a);
}

// sin (cosine = false) or cos of x.
double sinOrCos(float x, bool cosine) {
    const Reduced red = reduce(x);
    const int q = (red.quadrant + (cosine ? 1 : 0)) & 3;  // cos x = sin(x + pi/2)
    const double v = q % 2 ? cosKernel(red.r) : sinKernel(red.r);
    return q >= 2 ? -v : v;
}

void sincosDouble(float x, double& s, double& c) {
    const Reduced red = reduce(x);
    const double rs = sinKernel(red.r), rc = cosKernel(red.r);
    switch (red.quadrant) {
        case 0:
            s = rs, c = rc;
            break;
        case 1:
            s = rc, c = -rs;
            break;
        case 2:
            s = -rs, c = -rc;
            break;
        default:
            s = -rc, c = rs;
            break;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

float sin(float x) {
    if (!std::isfinite(x)) return x - x;  // NaN for NaN and both infinities
    if (x == 0.0f) return x;              // keeps the sign of a zero
    return static_cast<float>(sinOrCos(x, false));
}

float cos(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(sinOrCos(x, true));
}

void sincos(float x, float* s, float* c) {
    if (!std::isfinite(x)) {
        *s = *c = x - x;
        return;
    }
    if (x == 0.0f) {
        *s = x;
        *c = 1.0f;
        return;
    }
    double ds, dc;
    sincosDouble(x, ds, dc);
    *s = static_cast<float>(ds);
    *c = static_cast<float>(dc);
}

float tan(float x) {
    if (!std::isfinite(x)) return x - x;
    if (x == 0.0f) return x;
    const Reduced red = reduce(x);
    const double s = sinKernel(red.r), c = cosKernel(red.r);
    return static_cast<float>(red.quadrant % 2 ? -c / s : s / c);
}

float atan(float x) {
    if (std::isnan(x)) return x;
    return static_cast<float>(std::copysign(atanPositive(std::fabs(static_cast<double>(x))), x));
}

float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double base;
    if (y == 0.0f) {
        base = std::signbit(x) ? kPi : 0.0;
    } else if (std::isinf(y)) {
        base = std::isinf(x) ? (std::signbit(x) ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi;
    } else if (std::isinf(x)) {
        base = std::signbit(x) ? kPi : 0.0;
    } else {
        base = x == 0.0f ? kHalfPi : atanPositive(std::fabs(static_cast<double>(y) / static_cast<double>(x)));
        if (std::signbit(x)) base = kPi - base;
    }
    return static_cast<float>(std::copysign(base, static_cast<double>(y)));
}

float asin(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return kNaN;
    const double d = x;
    const double s = std::sqrt((1.0 - d) * (1.0 + d));
    const double a = s == 0.0 ? kHalfPi : atanPositive(std::fabs(d) / s);
    return static_cast<float>(std::copysign(a, d));
}

float acos(float x) {
    if (std::isnan(x)) return x;
    if (std::fabs(x) > 1.0f) return kNaN;
    const double d = x;
    const double s = std::sqrt((1.0 - d) * (1.0 + d));
    const double a = d == 0.0 ? kHalfPi : atanPositive(s / std::fabs(d));
    return static_cast<float>(d < 0.0 ? kPi - a : a);
}

}  // namespace engine::portable
