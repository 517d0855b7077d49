/*
 * Creates a WebGL 2 context and paints with clears alone: the whole canvas in one colour, then the
 * view's rectangle in another, limited by the scissor.
 */
#include "web/platform/placeholder_draw.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

namespace web {

PlaceholderDraw::PlaceholderDraw(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
    // A handle of zero or less means creation failed; ok() is then false and Draw does nothing.
    if (context_ > 0) emscripten_webgl_make_context_current(context_);
}

void PlaceholderDraw::Draw(const ViewLayout& layout) {
    if (!ok()) return;
    // A clear obeys the scissor but not the viewport, so the test must be off for the bars' colour
    // to reach the whole canvas.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, layout.canvasWidth, layout.canvasHeight);
    glClearColor(0.06f, 0.07f, 0.09f, 1.0f); // the bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const frontend::Viewport& v = layout.view;
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, layout.canvasHeight - v.y - v.height, v.width, v.height); // GL counts from the bottom
    glClearColor(0.55f, 0.58f, 0.60f, 1.0f);                                 // the warehouse floor
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace web
