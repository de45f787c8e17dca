#include "engine/core/Layers.h"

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

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    for (auto n : list) {
        int i = index(n);
        if (i >= 0) m |= 1u << i;
    }
    return m;
}

}  // namespace engine
