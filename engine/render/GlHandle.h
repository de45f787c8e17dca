/*
 * Ties the lifetime of a GL object to a C++ value. The delete function is a template parameter, so
 * each kind of object gets its own type and a buffer handle cannot stand in for a texture handle.
 * The make functions generate an id and wrap it at once. Deletion calls GL, so a handle that owns
 * an object must go while a context that has the object is current.
 */
#pragma once
// Owning handles for GL objects: deleted with the handle, moved but never copied.
#include <epoxy/gl.h>

#include <utility>

namespace engine {

template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    // The source drops to 0, so its destructor deletes nothing and the id keeps a single owner.
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        // Moving a handle onto itself would otherwise delete its object.
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        // An empty handle makes no GL call, so it can be destroyed without a context.
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void vertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void texture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void framebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void program(GLuint id) {
    glDeleteProgram(id);
}
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::buffer>;
using GlVertexArray = GlHandle<gl_delete::vertexArray>;
using GlTexture = GlHandle<gl_delete::texture>;
using GlFramebuffer = GlHandle<gl_delete::framebuffer>;
using GlProgram = GlHandle<gl_delete::program>;

inline GlBuffer makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlTexture makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}
inline GlFramebuffer makeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}

}  // namespace engine
