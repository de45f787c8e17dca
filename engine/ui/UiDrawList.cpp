/*
 * Collects quads and triangles as vertices already transformed by the current matrix and groups
 * them into batches. The matrix is baked into the vertices, so it can change freely within a
 * batch, while the clip rectangle is stored per batch and a different one starts a new batch. Set
 * both before adding the shapes they apply to, and call clear() before building the next list.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::clear() {
    vertices_.clear();
    batches_.clear();
    matrix_ = glm::mat4(1.0f);
    clip_ = Rect::infinite();
}

UiBatch& UiDrawList::batchFor(Shade shade, const AtlasPage* page) {
    const AtlasPage* sprite = shade == Shade::Sprite ? page : nullptr;
    const AtlasPage* glyph = shade == Shade::Glyph ? page : nullptr;
    if (!batches_.empty()) {
        // Looking back no further than the last batch keeps the drawing order. Text on glyph page
        // G can join a batch that uses sprite page A; a sprite from page B then opens a new one.
        UiBatch& b = batches_.back();
        bool sameClip = b.clip.min == clip_.min && b.clip.max == clip_.max;
        // A batch binds one page of each kind; a shape that needs neither fits any batch.
        bool spriteOk = !sprite || !b.spritePage || b.spritePage == sprite;
        bool glyphOk = !glyph || !b.glyphPage || b.glyphPage == glyph;
        if (sameClip && spriteOk && glyphOk) {
            if (sprite) b.spritePage = sprite;
            if (glyph) b.glyphPage = glyph;
            return b;
        }
    }
    UiBatch b;
    b.spritePage = sprite;
    b.glyphPage = glyph;
    b.clip = clip_;
    b.first = static_cast<uint32_t>(vertices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void UiDrawList::push(glm::vec2 p, glm::vec2 uv, const glm::vec4& color, Shade shade) {
    vertices_.push_back(UiVertex{matrix_ * glm::vec4(p, 0.0f, 1.0f), uv, color, static_cast<float>(shade)});
}

void UiDrawList::quad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, Shade shade,
                      const AtlasPage* page) {
    // Rejected before batchFor(), so an invisible quad doesn't open an empty batch.
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    // The reference stays valid because push() grows vertices_, not batches_.
    UiBatch& b = batchFor(shade, page);
    push(min, {uv.x, uv.w}, color, shade);
    push({max.x, min.y}, {uv.z, uv.w}, color, shade);
    push(max, {uv.z, uv.y}, color, shade);
    push(min, {uv.x, uv.w}, color, shade);
    push(max, {uv.z, uv.y}, color, shade);
    push({min.x, max.y}, {uv.x, uv.y}, color, shade);
    b.count += 6;
}

void UiDrawList::triangle(const glm::vec2 p[3], const glm::vec2 uv[3], glm::vec4 color, Shade shade,
                          const AtlasPage* page) {
    if (color.a <= 0.0f) return;
    UiBatch& b = batchFor(shade, page);
    for (int i = 0; i < 3; ++i) push(p[i], uv[i], color, shade);
    b.count += 3;
}

}  // namespace engine::ui
