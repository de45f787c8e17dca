/*
 * Keeps one process-wide table of 32 layer names and translates between name and index. Content
 * goes through parseNames, which checks a list without touching the table, and then assign, which
 * replaces the table with it. Free slots are empty strings, so an empty name is never found.
 */
#include "engine/core/Layers.h"

#include "engine/core/ContentError.h"

namespace engine {

std::array<std::string, Layers::Count>& Layers::names() {
    static std::array<std::string, Count> n = [] {
        std::array<std::string, Count> a;
        a[0] = "Default";
        return a;
    }();
    return n;
}

int Layers::index(std::string_view name) {
    auto& n = names();
    for (int i = 0; i < Count; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

// Returns a reference, so a bad index needs a string that outlives the call; hence the static
// empty one.
const std::string& Layers::name(int index) {
    static const std::string none;
    if (index < 0 || index >= Count) return none;
    return names()[index];
}

void Layers::set(int index, std::string name) {
    if (index >= 0 && index < Count) names()[index] = std::move(name);
}

void Layers::reset() {
    names() = {};
    names()[0] = "Default";
}

std::vector<std::string> Layers::parseNames(const std::string& file, const nlohmann::json& root) {
    // The contains test must come before the lookup, since operator[] on a const json object
    // requires the key to exist.
    if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array())
        throw ContentError(file, "/layers", "expected a list of names");
    const auto& list = root["layers"];
    if (list.size() > static_cast<size_t>(Count)) throw ContentError(file, "/layers", "at most 32 layers");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            throw ContentError(file, "/layers/" + std::to_string(i), "expected a layer name");
        std::string n = list[i].get<std::string>();
        for (const std::string& earlier : names)
            if (earlier == n)
                throw ContentError(file, "/layers/" + std::to_string(i), "layer '" + n + "' is named twice");
        names.push_back(std::move(n));
    }
    return names;
}

// Slots past the end of the list become empty, and "Default" is not put back: {"Ground", "Player"}
// leaves index("Player") at 1 and index("Default") at -1.
void Layers::assign(const std::vector<std::string>& list) {
    names() = {};
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(Count); ++i) names()[i] = list[i];
}

}  // namespace engine
