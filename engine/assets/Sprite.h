#pragma once
// A picture packed into one of the sprite atlas pages. Sprites live as long as their library (the
// engine), so a shared_ptr to one is safe to keep in components.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/AtlasPage.h"

namespace engine {

struct Sprite {
    std::string name;  // resource path, "Flags/default"
    const AtlasPage* page = nullptr;
    glm::ivec2 position{0};    // top-left in the page, pixels
    glm::ivec2 size{0};        // pixels
    bool placeholder = false;  // drawn in place of a missing picture

    // (u0, v0, u1, v1): v0 is the top row.
    glm::vec4 uv() const {
        glm::vec2 p(page->width(), page->height());
        return {position.x / p.x, position.y / p.y, (position.x + size.x) / p.x, (position.y + size.y) / p.y};
    }
    float aspect() const { return size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
