#pragma once
// A seedable random source (PCG32), identical on every platform, so a seeded match replays exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

    void reseed(uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }

    // [0, 1)
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // [min, max) for ints; max <= min gives min.
    int range(int min, int max) {
        if (max <= min) return min;
        uint32_t span = static_cast<uint32_t>(max - min);
        return min + static_cast<int>(next() % span);
    }
    // [min, max] for floats.
    float range(float min, float max) { return min + (max - min) * value(); }
    bool chance(float probability) { return value() < probability; }

private:
    uint64_t state_ = 0;
};

}  // namespace engine
