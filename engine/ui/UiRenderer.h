#pragma once
// Puts a UiDrawList on screen with OpenGL (3.3 core or ES 3.0): one shader for plain colour,
// sprites and glyph coverage, premultiplied blending, no depth test, scissor per batch. Atlas pages
// are uploaded when their contents change. Needs a current GL context; it is an engine service,
// made by the UI on its first windowed frame (or by install()), and dies before the window does.
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlHandle.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();

    static UiRenderer& install(Engine& engine);

    void draw(const UiDrawList& list, glm::ivec2 framebuffer);
    // Reused every frame, so drawing allocates nothing once warm.
    UiDrawList& frameList() { return frameList_; }
    int drawCalls() const { return drawCalls_; }

private:
    GLuint texture(const AtlasPage* page);

    Shader shader_;
    GlVertexArray vao_;
    GlBuffer vbo_;
    size_t capacity_ = 0;
    struct Texture {
        GlTexture id;
        uint64_t version = 0;
    };
    std::unordered_map<uint64_t, Texture> textures_;  // by page uid
    GlTexture white_;
    UiDrawList frameList_;
    int drawCalls_ = 0;
};

}  // namespace engine::ui
