#pragma once

// OpenGL for the renderer: 3.3 core through epoxy on the desktop; in the browser, WebGL 2,
// which is OpenGL ES 3.0 (the renderer's shaders compile as both).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
