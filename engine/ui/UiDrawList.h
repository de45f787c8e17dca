#pragma once
// What the UI draws in one frame: triangles already in clip space, in drawing order, cut into
// batches wherever the sprite page, the glyph page or the clip rectangle changes. Built without GL
// (headless runs and tests can inspect it); UiRenderer puts it on screen.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AtlasPage.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// How a vertex is coloured: plain colour, a sprite texel times the colour, or glyph coverage.
enum class Shade : uint8_t { Solid = 0, Sprite = 1, Glyph = 2 };

struct UiVertex {
    glm::vec4 position;  // clip space
    glm::vec2 uv;
    glm::vec4 color;  // straight alpha
    float shade;
};

struct UiBatch {
    const AtlasPage* spritePage = nullptr;
    const AtlasPage* glyphPage = nullptr;
    Rect clip = Rect::infinite();  // framebuffer pixels, y up
    uint32_t first = 0;
    uint32_t count = 0;
};

class UiDrawList {
public:
    void clear();
    // Element space -> clip space for the following shapes.
    void setMatrix(const glm::mat4& m) { matrix_ = m; }
    const glm::mat4& matrix() const { return matrix_; }
    void setClip(const Rect& framebufferPixels) { clip_ = framebufferPixels; }
    const Rect& clip() const { return clip_; }

    // Corners in element space, counter-clockwise from bottom-left; uv (u0, v0 top, u1, v1 bottom).
    void quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, Shade shade,
              const AtlasPage* page);
    void triangle(const glm::vec2 p[3], const glm::vec2 uv[3], glm::vec4 color, Shade shade,
                  const AtlasPage* page);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    UiBatch& batchFor(Shade shade, const AtlasPage* page);
    void push(glm::vec2 p, glm::vec2 uv, const glm::vec4& color, Shade shade);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    glm::mat4 matrix_{1.0f};
    Rect clip_ = Rect::infinite();
};

}  // namespace engine::ui
