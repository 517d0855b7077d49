#pragma once
#include "web/core/view_layout.h"

namespace web {

// Stands in for the shared GLES 3 renderer until the browser build takes it: a WebGL 2 context on the
// canvas, the bars and the game's view filled with plain colours. Only this file draws; the renderer
// replaces it whole.
class PlaceholderDraw {
public:
    explicit PlaceholderDraw(const char* canvasSelector);
    bool ok() const { return context_ > 0; }
    void Draw(const ViewLayout& layout);

private:
    int context_ = 0;
};

} // namespace web
