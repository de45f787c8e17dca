// The C library's float trigonometry, replaced for the whole program by the portable one: the
// desktop's glibc and the browser's musl round differently in the last bit (sinf in about 1.4% of
// arguments, atan2f in 0.3%, tanf in 14%), and Bullet, Detour and glm call these directly. On the
// desktop the engine's library comes before libm in the program's lookup order, so every library's
// call lands here; in the browser the static link takes these before musl's. <cmath> stays out of
// this file: its declarations of the same names would clash.
#include "engine/core/PortableMath.h"

extern "C" {

float sinf(float x) {
    return engine::portable::sin(x);
}
float cosf(float x) {
    return engine::portable::cos(x);
}
// Compilers merge sinf(x) and cosf(x) into one sincosf call.
void sincosf(float x, float* s, float* c) {
    engine::portable::sincos(x, s, c);
}
float tanf(float x) {
    return engine::portable::tan(x);
}
float asinf(float x) {
    return engine::portable::asin(x);
}
float acosf(float x) {
    return engine::portable::acos(x);
}
float atanf(float x) {
    return engine::portable::atan(x);
}
float atan2f(float y, float x) {
    return engine::portable::atan2(y, x);
}

}  // extern "C"
