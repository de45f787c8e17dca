#pragma once
// Float trigonometry that gives the same bits on every platform: computed in double with plain IEEE
// operations (no library calls but exact ones: floor, sqrt, fmod), then rounded once to float, so
// the result is the correctly rounded one in all but the rarest cases. The C library's own
// functions differ between platforms in the last bit (glibc on the desktop, musl in the browser),
// and a seeded match drifts apart from that last bit on; StdMathOverride.cpp puts these in their
// place for the whole program, Bullet, Detour and glm included.
namespace engine::portable {

float sin(float x);
float cos(float x);
void sincos(float x, float* s, float* c);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);

}  // namespace engine::portable
