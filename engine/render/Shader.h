#pragma once
// A GLSL program written once for both targets: the sources carry no #version line; the header for
// OpenGL 3.3 core ("#version 330 core") or OpenGL ES 3.0 ("#version 300 es" with precisions) is put
// in front when compiling. Keep to what GLSL ES 3.00 has.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlHandle.h"

namespace engine {

class Shader {
public:
    // Throws std::runtime_error with the compiler's log when the program does not build.
    Shader(std::string name, const std::string& vertexBody, const std::string& fragmentBody, bool gles);

    static std::string header(bool gles, bool fragment);

    void use() const { glUseProgram(program_.get()); }
    GLuint id() const { return program_.get(); }
    // -1 when the program has no such (active) uniform.
    GLint location(const char* name);

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat4& m);

private:
    std::string name_;
    GlProgram program_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
