#pragma once
// GL ES 3.0's functions: through libepoxy on the desktop, WebGL 2's own in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
