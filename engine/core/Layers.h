#pragma once
// Named layers (up to 32). The names come from content ("Layers" template: {"layers": [...]});
// physics reads its collision matrix from the same file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // Index of a named layer, or -1.
    static int index(std::string_view name);
    static const std::string& name(int index);
    static void set(int index, std::string name);
    static void reset();  // back to only "Default" at 0

    // The "layers" list of a layers file (file names the errors): at most 32 distinct, non-empty names.
    // Throws ContentError; changes nothing.
    static std::vector<std::string> parseNames(const std::string& file, const nlohmann::json& root);
    // Index = position in the list; every other index is cleared.
    static void assign(const std::vector<std::string>& names);

private:
    static std::array<std::string, Count>& names();
};

}  // namespace engine
