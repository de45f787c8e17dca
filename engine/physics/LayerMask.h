#pragma once
// A set of layers (bit i = layer i), as queries and content use it. In content a mask is a list of
// layer names (["Enemies", "Props"]), a single name, "Everything", "Nothing" or a raw number.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;

    static constexpr LayerMask everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask nothing() { return LayerMask{0u}; }
    static constexpr LayerMask layer(int index) {
        return LayerMask{index >= 0 && index < 32 ? (1u << index) : 0u};
    }
    // Unknown names are left out (and reported once through the error log).
    static LayerMask named(std::initializer_list<std::string_view> names);

    constexpr bool contains(int layerIndex) const {
        return layerIndex >= 0 && layerIndex < 32 && (bits & (1u << layerIndex)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask{bits & o.bits}; }
    constexpr LayerMask operator~() const { return LayerMask{~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static void read(const Json& j, LayerMask& v, const ReadContext& ctx);
    static Json write(const LayerMask& v, const WriteContext& ctx);
};

}  // namespace engine
