/*
 * Draws the 3D view off screen and copies it to the window. bind rebuilds the buffers only when
 * the size or sample count changes, then binds them; present resolves a multisampled view if there
 * is one and scales the result to the screen. Both depend on complete_: when the driver refuses
 * the setup, bind selects the window's framebuffer and present does nothing.
 */
#include "engine/render/ViewTarget.h"

#include "engine/core/Log.h"

namespace engine {

ViewTarget::~ViewTarget() {
    release();
}

void ViewTarget::release() {
    // The renderbuffers are raw names without an owning handle; zeroing them afterwards lets
    // release run again without harm.
    for (GLuint* rb : {&colour_, &depth_, &resolveColour_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    colour_ = depth_ = resolveColour_ = 0;
    fbo_.reset();
    resolveFbo_.reset();
}

bool ViewTarget::bind(glm::ivec2 size, int samples) {
    // The new values are stored even if the setup fails, so a refused combination is not retried
    // and logged on each call. samples_ starts at -1, so a first call with 0 samples still builds.
    if (size != size_ || samples != samples_) {
        release();
        size_ = size;
        samples_ = samples;
        auto storage = [&](GLuint& rb, int n, GLenum format, GLenum attachment) {
            glGenRenderbuffers(1, &rb);
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
        };
        complete_ = true;
        if (samples > 0) {
            resolveFbo_ = makeFramebuffer();
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.get());
            storage(resolveColour_, 0, GL_RGBA8, GL_COLOR_ATTACHMENT0);
            complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        fbo_ = makeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
        storage(colour_, samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        storage(depth_, samples, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Keeps an earlier failure of the resolve framebuffer, so both must be complete.
        complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_)
            logError("renderer: the 3D view's framebuffer (", size.x, "x", size.y, ", ", samples,
                     " samples) is not supported; drawing straight to the window");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? fbo_.get() : 0);
    return complete_;
}

void ViewTarget::present(glm::ivec2 screen) const {
    if (!complete_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
    if (resolveFbo_) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.get());
        // A multisampled blit cannot scale, so the resolve runs at equal size and the stretch is
        // left to the second blit.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.get());
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; linear filtering is used only when the view is really
    // stretched or shrunk.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                      size_ == screen ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
