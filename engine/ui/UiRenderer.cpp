/*
 * Uploads all of a list's vertices into one streaming buffer, then issues a draw call for each
 * non-empty batch. Vertex positions are already in clip space, so the shader needs no matrix and
 * batches differ only in textures and scissor. draw() asks texture() for a GL texture per atlas
 * page, which is made on first use and kept by page uid. The vertex array and sampler units set in
 * the constructor are relied on by later draws.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Engine.h"

namespace engine::ui {

namespace {

// aShade picks the fragment path: below 0.5 plain colour, below 1.5 sprite, otherwise glyph
// coverage. The full vec4 position keeps w, which world-space canvases need for perspective.
const char* kVertex = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShade;
out vec2 vUv;
out vec4 vColor;
out float vShade;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShade = aShade;
    gl_Position = aPosition;
}
)";

// Outputs premultiplied colour; sprite texels are stored premultiplied.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vShade;
uniform sampler2D uSprite;
uniform sampler2D uGlyph;
out vec4 fragColor;
void main() {
    if (vShade < 0.5) {
        fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
    } else if (vShade < 1.5) {
        fragColor = texture(uSprite, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
    } else {
        float a = texture(uGlyph, vUv).r * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    }
}
)";

}  // namespace

UiRenderer::UiRenderer()
    : shader_("ui", kVertex, kFragment, !epoxy_is_desktop_gl()),
      vao_(makeVertexArray()),
      vbo_(makeBuffer()),
      white_(makeTexture()) {
    // glVertexAttribPointer records the buffer bound at that moment, so the vertex buffer must be
    // bound before the attributes are described.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, shade)));
    glBindVertexArray(0);
    // Bound where a batch needs no page of one kind, so every sampler always has a texture.
    const uint8_t px[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Sampler units are program state, so setting them once is enough; draw() must keep sprites on
    // unit 0 and glyphs on unit 1.
    shader_.use();
    shader_.set("uSprite", 0);
    shader_.set("uGlyph", 1);
}

UiRenderer::~UiRenderer() = default;

UiRenderer& UiRenderer::install(Engine& engine) {
    if (auto* r = engine.service<UiRenderer>()) return *r;
    auto r = std::make_shared<UiRenderer>();
    // Taken before the move, which empties r but leaves the renderer itself where it is.
    UiRenderer& ref = *r;
    engine.setService<UiRenderer>(std::move(r));
    return ref;
}

// Binds on whichever texture unit is active while creating or uploading. draw() therefore selects
// the unit first and binds the returned name afterwards, so the other unit keeps its page.
GLuint UiRenderer::texture(const AtlasPage* page) {
    if (!page) return white_.get();
    Texture& t = textures_[page->uid()];
    if (!t.id) {
        t.id = makeTexture();
        glBindTexture(GL_TEXTURE_2D, t.id.get());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (t.version != page->version()) {
        glBindTexture(GL_TEXTURE_2D, t.id.get());
        // Rows are tightly packed. With the default alignment of 4, a one-channel page 510 wide
        // would be read as 512 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool rgba = page->channels() == 4;
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, page->width(), page->height(), 0,
                     rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, page->data());
        t.version = page->version();
    }
    return t.id.get();
}

void UiRenderer::draw(const UiDrawList& list, glm::ivec2 fb) {
    drawCalls_ = 0;
    if (list.vertices().empty()) return;
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    blend = glIsEnabled(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, fb.x, fb.y);

    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const size_t bytes = list.vertices().size() * sizeof(UiVertex);
    // Grows by half again to avoid reallocating for small increases: 1000 bytes reserve 1500, so a
    // later list of 1400 fits. capacity_ starts at 0, so the first non-empty list allocates.
    if (bytes > capacity_) {
        capacity_ = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices().data());
    shader_.use();

    // Mirrors the GL scissor switch to toggle it only on a change; it assumes the test is off on
    // entry.
    bool scissor = false;
    for (const UiBatch& b : list.batches()) {
        if (b.count == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture(b.spritePage));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture(b.glyphPage));
        // An infinite clip is recognised by its huge negative minimum and must not reach
        // glScissor, which takes integers.
        const bool clipped = b.clip.min.x > -1e29f;
        if (clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            Rect c = b.clip.intersect(Rect{{0.0f, 0.0f}, glm::vec2(fb)});
            glScissor(static_cast<GLint>(std::floor(c.min.x)), static_cast<GLint>(std::floor(c.min.y)),
                      static_cast<GLsizei>(std::ceil(c.width())),
                      static_cast<GLsizei>(std::ceil(c.height())));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine::ui
