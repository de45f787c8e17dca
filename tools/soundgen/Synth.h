#pragma once
// The sound synthesiser behind soundgen: renders a recipe (JSON) to mono samples.
//
// A recipe has free "layers" (one voice each: oscillator or noise, pitch sweep, envelope, filter,
// vibrato, tremolo, drive, repeats) and "tracks" (a voice played through a note pattern, with a
// tempo), an optional echo, and the output gain. Music recipes are tracks over whole bars and are
// rendered to loop seamlessly (tails wrap round to the start).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

struct Rendered {
    std::vector<float> samples;
    int sampleRate = 44100;
    bool loop = false;
};

// Throws std::runtime_error naming the place in the recipe that is wrong.
Rendered render(const nlohmann::json& recipe, const std::string& name);

// 16-bit mono PCM.
bool writeWav(const std::string& path, const Rendered& sound);

}  // namespace soundgen
