#pragma once
// The browser's GL: WebGL2, which is OpenGL ES 3.0 as emscripten offers it, under the name the
// engine includes on the desktop (libepoxy). Only the browser build has this folder on its path.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}

// WebGL reports "WebKit WebGL" as its renderer; the real one comes from WEBGL_debug_renderer_info
// where the browser offers it (engine/platform/web/WebGlInfo.cpp).
const GLubyte* chomp_web_glGetString(GLenum name);
#define glGetString chomp_web_glGetString
