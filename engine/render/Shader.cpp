/*
 * Builds GLSL programs and sets their uniforms. The constructor puts the target's header before
 * each body, compiles both stages and links them, and hands the program to its owning handle only
 * once the link has succeeded. Any failure frees the GL objects made so far and throws with the
 * driver's log. After that, the set overloads find uniforms through a per-program cache of
 * locations.
 */
#include "engine/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so log.data() is a valid empty string even when the driver
        // reports a log length of 0.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log.data());
    }
    return s;
}

}  // namespace

std::string Shader::header(bool gles, bool fragment) {
    if (!gles) return "#version 330 core\n";
    std::string h = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (fragment) h += "precision highp sampler2DShadow;\n";
    return h;
}

Shader::Shader(std::string name, const std::string& vertexBody, const std::string& fragmentBody, bool gles)
    : name_(std::move(name)) {
    GLuint vs = compile(GL_VERTEX_SHADER, header(gles, false) + vertexBody, name_);
    GLuint fs = 0;
    // The vertex shader is a bare GL name with no owner, so a throw from the second compile would
    // leak it without this catch.
    try {
        fs = compile(GL_FRAGMENT_SHADER, header(gles, true) + fragmentBody, name_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program goes, so these calls only mark the two
    // for deletion, whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        glDeleteProgram(p);
        throw std::runtime_error("shader '" + name_ + "' does not link: " + log.data());
    }
    program_ = GlProgram(p);
}

GLint Shader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_.get(), name);
    // A result of -1 is cached too, so an unused uniform is looked up once; glUniform calls ignore
    // location -1.
    locations_.emplace(name, loc);
    return loc;
}

// glUniform writes to the program in use, so call use() on this shader before any set overload.
void Shader::set(const char* name, int v) {
    glUniform1i(location(name), v);
}
void Shader::set(const char* name, float v) {
    glUniform1f(location(name), v);
}
void Shader::set(const char* name, const glm::vec2& v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, const glm::vec3& v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, const glm::vec4& v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void Shader::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
