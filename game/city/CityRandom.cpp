#include "city/CityRandom.h"

#include <cstdio>

glm::vec3 CityRandom::InsideUnitSphere(engine::Random& random) {
    for (;;) {
        // One draw per statement: the order of a call's arguments differs between compilers.
        const float z = random.range(-1.0f, 1.0f);
        const float y = random.range(-1.0f, 1.0f);
        const glm::vec3 p(random.range(-1.0f, 1.0f), y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

std::string CityRandom::NewGuid(engine::Random& random) {
    uint32_t a = random.next(), b = random.next(), c = random.next(), d = random.next();
    // For example 0x12345678 becomes 0x12344678, printed as 1234-4678.
    b = (b & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    c = (c & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", a, b >> 16, b & 0xFFFFu, c >> 16,
                  c & 0xFFFFu, d);
    return text;
}
