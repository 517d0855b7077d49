#pragma once
#include "web/core/finger_ids.h"
#include "web/core/view_layout.h"

namespace engine {
class Input;
}

namespace web {

// The canvas's touches and mouse and the page's keys become the engine's input, as the desktop's input
// bridge does: every touch a finger of its own (the browser's mouse events made from touches are
// suppressed), the left mouse button finger 0, Escape the back key. The page neither scrolls, zooms nor
// selects text under a finger.
class PageInput {
public:
    PageInput(engine::Input& input, const char* canvasSelector);
    void SetLayout(const ViewLayout& layout) { layout_ = layout; }
    // The back key was pressed since the last call.
    bool TakeBack();

    // For the event callbacks.
    void Touch(int type, long id, float cssX, float cssY);
    void Mouse(int type, int button, float cssX, float cssY);
    void Back() { back_ = true; }

private:
    engine::Input& input_;
    ViewLayout layout_;
    FingerIds fingers_;
    bool mouseDown_ = false;
    bool back_ = false;
};

} // namespace web
