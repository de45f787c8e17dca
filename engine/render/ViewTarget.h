#pragma once
// The framebuffer the 3D view is drawn into: colour and depth at a scale of the screen, with or
// without MSAA, resolved and stretched into the window's back buffer at the end of the 3D pass (the
// UI then draws on top at full size). The window's own framebuffer must not be multisampled.
#include <glm/glm.hpp>

#include "engine/render/GlHandle.h"

namespace engine {

class ViewTarget {
public:
    ViewTarget() = default;
    ~ViewTarget();
    ViewTarget(const ViewTarget&) = delete;
    ViewTarget& operator=(const ViewTarget&) = delete;

    // Makes (or keeps) the buffers at this size and sample count and binds them for drawing.
    // False when the driver cannot make them; the caller then draws straight to the window.
    bool bind(glm::ivec2 size, int samples);
    // Copies the view into the bound-for-drawing default framebuffer at screen size.
    void present(glm::ivec2 screen) const;
    glm::ivec2 size() const { return size_; }

private:
    void release();

    GlFramebuffer fbo_;
    GLuint colour_ = 0, depth_ = 0;  // renderbuffers
    // A multisampled view resolves here first: a resolve needs the same format on both sides.
    GlFramebuffer resolveFbo_;
    GLuint resolveColour_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool complete_ = false;
};

}  // namespace engine
