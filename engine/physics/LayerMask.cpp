/*
 * Builds layer masks from names and converts them to and from JSON. Names are resolved through the
 * global Layers table at the time of the call, so they must be loaded first. Code that asks for an
 * unknown name gets a log line and a mask without it, while content reports it through the read
 * context.
 */
#include "engine/physics/LayerMask.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

LayerMask LayerMask::named(std::initializer_list<std::string_view> names) {
    LayerMask m = nothing();
    for (auto n : names) {
        int i = Layers::index(n);
        if (i < 0) {
            logError("layer mask: no layer named '", n, "'");
            continue;
        }
        m.bits |= 1u << i;
    }
    return m;
}

namespace {

uint32_t bitOfName(const std::string& name, const ReadContext& ctx) {
    // The two reserved words are tested first, so they win over layers with the same names.
    if (name == "Everything") return 0xFFFFFFFFu;
    if (name == "Nothing") return 0u;
    int i = Layers::index(name);
    if (i < 0) ctx.fail("unknown layer '" + name + "'");
    return 1u << i;
}

}  // namespace

void FieldCodec<LayerMask>::read(const Json& j, LayerMask& v, const ReadContext& ctx) {
    if (j.is_number_integer()) {
        // Keeps the low 32 bits, so -1 reads as every layer.
        v.bits = static_cast<uint32_t>(j.get<int64_t>());
    } else if (j.is_string()) {
        v.bits = bitOfName(j.get<std::string>(), ctx);
    } else if (j.is_array()) {
        // Names are added to the mask one by one, so the previous value, by default all layers,
        // has to go first.
        v.bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) ctx.at(i).fail("expected a layer name, got " + jsonTypeName(j[i]));
            v.bits |= bitOfName(j[i].get<std::string>(), ctx.at(i));
        }
    } else {
        ctx.fail("expected a list of layer names, got " + jsonTypeName(j));
    }
}

Json FieldCodec<LayerMask>::write(const LayerMask& v, const WriteContext&) {
    if (v.bits == 0xFFFFFFFFu) return "Everything";
    Json out = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!(v.bits & (1u << i))) continue;
        // One unnamed layer turns the whole result into a number: bits 0 and 2 with layer 2
        // unnamed are written as 5.
        if (Layers::name(i).empty()) return Json(v.bits);  // a layer without a name: keep the number
        out.push_back(Layers::name(i));
    }
    // An empty mask comes out as an empty list, which read() turns back into 0.
    return out;
}

}  // namespace engine
