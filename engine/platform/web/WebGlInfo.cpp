// glGetString for the browser build: the renderer's real name from WEBGL_debug_renderer_info, or
// "unreadable (assumed software)" where the browser hides it, so that the quality tier picks the
// low one there (RenderQuality::detect), as it does for a software renderer on the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include <GLES3/gl3.h>

#undef glGetString

// clang-format off
EM_JS(char*, chomp_web_unmasked_renderer, (), {
    var gl = (typeof GLctx !== 'undefined') ? GLctx : null;
    if (!gl) return 0;
    var ext = gl.getExtension('WEBGL_debug_renderer_info');
    var name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : "";
    if (!name) return 0;
    var size = lengthBytesUTF8(name) + 1;
    var p = _malloc(size);
    stringToUTF8(name, p, size);
    return p;
});
// clang-format on

const GLubyte* chomp_web_glGetString(GLenum name) {
    if (name != GL_RENDERER) return glGetString(name);
    static std::string renderer;
    char* real = chomp_web_unmasked_renderer();
    if (real) {
        renderer = std::string(real) + " (WebGL)";
        free(real);
    } else {
        renderer = "unreadable (WebGL; assumed software)";
    }
    return reinterpret_cast<const GLubyte*>(renderer.c_str());
}
