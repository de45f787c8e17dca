#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/core/Random.h"

namespace {

namespace pm = engine::portable;

uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The double function rounded once to float: what the portable one computes in all but the rarest
// arguments, on every platform.
float once(double (*f)(double), float x) {
    return static_cast<float>(f(x));
}

// Arguments where glibc's own float function rounds the other way: the program's sinf, cosf... must
// be the portable ones (for Bullet and Detour too, which call them by name), or the desktop and the
// browser play a seed differently.
TEST(PortableMath, TheProgramsFloatTrigonometryIsThePortableOne) {
    struct Case {
        const char* name;
        float (*program)(float);
        float (*portable)(float);
        double (*exact)(double);
        float x;
    };
    const Case cases[] = {
        {"sinf", ::sinf, pm::sin, ::sin, -0x1.6bacep-2f},
        {"sinf", ::sinf, pm::sin, ::sin, -0x1.512ap+1f},
        {"cosf", ::cosf, pm::cos, ::cos, 0x1.42bfeap+1f},
        {"cosf", ::cosf, pm::cos, ::cos, -0x1.923a98p-1f},
        {"tanf", ::tanf, pm::tan, ::tan, -0x1.5b8118p-1f},
        {"asinf", ::asinf, pm::asin, ::asin, -0x1.3b8518p-1f},
        {"acosf", ::acosf, pm::acos, ::acos, 0x1.f0354p-3f},
        {"acosf", ::acosf, pm::acos, ::acos, -0x1.2c44dp-1f},
        {"atanf", ::atanf, pm::atan, ::atan, -0x1.3cfc34p+0f},
        {"atanf", ::atanf, pm::atan, ::atan, 0x1.407e8ep+1f},
    };
    for (const Case& c : cases) {
        volatile float x = c.x;  // no folding at compile time: the call must reach the linked function
        EXPECT_EQ(bits(c.program(x)), bits(once(c.exact, x))) << c.name << "(" << c.x << ")";
        EXPECT_EQ(bits(c.portable(x)), bits(once(c.exact, x))) << c.name << "(" << c.x << ")";
    }
    const float pairs[][2] = {{0x1.047ef4p+0f, 0x1.b735dcp+0f}, {0x1.c005a8p-1f, -0x1.837ap-7f}};
    for (const auto& p : pairs) {
        volatile float y = p[0], x = p[1];
        const float exact = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
        EXPECT_EQ(bits(::atan2f(y, x)), bits(exact)) << "atan2f(" << p[0] << ", " << p[1] << ")";
    }
    float s = 0.0f, c = 0.0f;
    volatile float x = -0x1.512ap+1f;
    ::sincosf(x, &s, &c);
    EXPECT_EQ(bits(s), bits(pm::sin(x)));
    EXPECT_EQ(bits(c), bits(pm::cos(x)));
}

// Many arguments over the ranges the game uses and beyond: a wrong coefficient or a reduction
// off by a quadrant shows as a run of mismatches.
TEST(PortableMath, RoundsTheDoubleResultOnce) {
    struct Range {
        const char* name;
        float (*portable)(float);
        double (*exact)(double);
        float lo, hi;
    };
    const Range ranges[] = {
        {"sin", pm::sin, ::sin, -8.0f, 8.0f},    {"sin", pm::sin, ::sin, -30000.0f, 30000.0f},
        {"cos", pm::cos, ::cos, -8.0f, 8.0f},    {"cos", pm::cos, ::cos, -30000.0f, 30000.0f},
        {"tan", pm::tan, ::tan, -1.57f, 1.57f},  {"asin", pm::asin, ::asin, -1.0f, 1.0f},
        {"acos", pm::acos, ::acos, -1.0f, 1.0f}, {"atan", pm::atan, ::atan, -50.0f, 50.0f},
        {"atan", pm::atan, ::atan, -0.3f, 0.3f},
    };
    engine::Random random(7);
    for (const Range& r : ranges) {
        int wrong = 0;
        for (int i = 0; i < 20000; ++i) {
            const float x = random.range(r.lo, r.hi);
            if (bits(r.portable(x)) != bits(once(r.exact, x)) && ++wrong <= 3)
                ADD_FAILURE() << r.name << "(" << x << ")";
        }
        EXPECT_EQ(wrong, 0) << r.name << " over " << r.lo << ".." << r.hi;
    }
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        const float y = random.range(-20.0f, 20.0f), x = random.range(-20.0f, 20.0f);
        const float exact = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
        if (bits(pm::atan2(y, x)) != bits(exact)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "atan2";
}

TEST(PortableMath, SpecialValuesAreTheCLibrarysOnes) {
    const float inf = INFINITY, pi = std::numbers::pi_v<float>, half = pi / 2, quarter = pi / 4;
    struct Atan2 {
        float y, x, want;
    };
    const Atan2 atan2s[] = {
        {0.0f, 1.0f, 0.0f},       {-0.0f, 1.0f, -0.0f},  {0.0f, -1.0f, pi},    {-0.0f, -1.0f, -pi},
        {0.0f, 0.0f, 0.0f},       {0.0f, -0.0f, pi},     {-0.0f, -0.0f, -pi},  {1.0f, 0.0f, half},
        {-1.0f, -0.0f, -half},    {inf, 5.0f, half},     {-inf, -5.0f, -half}, {inf, inf, quarter},
        {inf, -inf, 3 * quarter}, {-inf, inf, -quarter}, {3.0f, inf, 0.0f},    {3.0f, -inf, pi},
        {-3.0f, -inf, -pi},
    };
    for (const Atan2& c : atan2s)
        EXPECT_EQ(bits(pm::atan2(c.y, c.x)), bits(c.want)) << "atan2(" << c.y << ", " << c.x << ")";
    EXPECT_TRUE(std::isnan(pm::atan2(NAN, 1.0f)));
    EXPECT_TRUE(std::isnan(pm::atan2(1.0f, NAN)));

    for (float (*f)(float) : {pm::sin, pm::tan, pm::asin, pm::atan}) {
        EXPECT_EQ(bits(f(-0.0f)), bits(-0.0f));  // odd functions keep the sign of a zero
        EXPECT_EQ(bits(f(0.0f)), bits(0.0f));
    }
    for (float (*f)(float) : {pm::sin, pm::cos, pm::tan}) {
        EXPECT_TRUE(std::isnan(f(inf)));
        EXPECT_TRUE(std::isnan(f(-inf)));
        EXPECT_TRUE(std::isnan(f(NAN)));
    }
    EXPECT_EQ(pm::cos(0.0f), 1.0f);
    EXPECT_EQ(pm::atan(inf), half);
    EXPECT_EQ(pm::atan(-inf), -half);
    EXPECT_EQ(pm::asin(1.0f), half);
    EXPECT_EQ(pm::asin(-1.0f), -half);
    EXPECT_EQ(bits(pm::acos(1.0f)), bits(0.0f));
    EXPECT_EQ(pm::acos(-1.0f), pi);
    EXPECT_EQ(pm::acos(0.0f), half);
    for (float x : {1.0000001f, -1.5f, inf}) {
        EXPECT_TRUE(std::isnan(pm::asin(x))) << x;
        EXPECT_TRUE(std::isnan(pm::acos(x))) << x;
    }
    float s = 1.0f, c = 0.0f;
    pm::sincos(-0.0f, &s, &c);
    EXPECT_EQ(bits(s), bits(-0.0f));
    EXPECT_EQ(c, 1.0f);
}

}  // namespace
