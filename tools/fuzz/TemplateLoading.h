#pragma once
// The fuzz body for loading templates: any text either parses into a template that can be written
// back, or is refused as bad content (ContentError); nothing else may escape or crash.
#include <cstdint>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Template.h"

namespace fuzz {

inline void loadTemplate(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto t = engine::Template::parse("fuzz.json", text);
        (void)t->json().dump();
    } catch (const engine::ContentError&) {
        // Refused with file and place: what bad content should get.
    }
}

}  // namespace fuzz
