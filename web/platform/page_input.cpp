/*
 * The constructor registers browser callbacks that carry the object's address, so it has to stay
 * in place while they are registered. Touch and mouse positions pass from CSS pixels through the
 * layout's mapping, then reach the engine as finger presses, moves and releases. Escape only sets
 * a flag, which waits until TakeBack collects it.
 */
#include "web/platform/page_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/input/input.h"

namespace web {

namespace {

enum TouchPhase { Start, Move, End };

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<PageInput*>(self);
    // A cancelled touch also falls to End, so a finger the browser takes away is released and
    // doesn't stay pressed.
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Start
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Move
                                                           : End;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that are down but didn't change; passing them on would press
        // the first finger again when a second lands.
        if (!t.isChanged) continue;
        input->Touch(phase, t.identifier, static_cast<float>(t.clientX), static_cast<float>(t.clientY));
    }
    return EM_TRUE; // no scrolling, no zoom, no mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<PageInput*>(self);
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? Start
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Move
                                                           : End;
    input->Mouse(phase, event->button, static_cast<float>(event->clientX),
                 static_cast<float>(event->clientY));
    // Returning true stops the browser's default action for presses and releases, while moves are
    // left to the page.
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    // Holding the key down counts as one press, and other keys stay with the browser.
    if (std::strcmp(event->key, "Escape") != 0 || event->repeat) return EM_FALSE;
    static_cast<PageInput*>(self)->Back();
    return EM_TRUE;
}

} // namespace

PageInput::PageInput(engine::Input& input, const char* canvasSelector) : input_(input) {
    emscripten_set_touchstart_callback(canvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_FALSE, OnMouse);
    // Moves and releases anywhere on the page, so a drag let go outside the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
}

void PageInput::Touch(int phase, long id, float cssX, float cssY) {
    const glm::vec2 at = layout_.mapping.WindowToScreen({cssX, cssY});
    const int finger = fingers_.ForTouch(id, phase == Start);
    // A negative number means this touch has no finger, so its event is dropped.
    if (finger < 0) return;
    if (phase == Start) {
        input_.PressFinger(finger, at);
    } else if (phase == Move) {
        input_.MoveFinger(finger, at);
    } else {
        input_.ReleaseFinger(finger, at);
        // The id is let go last, since the moves and the release need the number it was given at
        // the start.
        fingers_.Release(id);
    }
}

void PageInput::Mouse(int phase, int button, float cssX, float cssY) {
    const glm::vec2 at = layout_.mapping.WindowToScreen({cssX, cssY});
    if (phase == Start) {
        if (button != 0) return;
        // Releases arrive from the whole window, so this flag tells those of a press begun on the
        // canvas from the rest.
        mouseDown_ = true;
        input_.PressFinger(FingerIds::kMouse, at);
    } else if (phase == Move) {
        // With the button up, a move is only a hovering pointer.
        if (mouseDown_)
            input_.MoveFinger(FingerIds::kMouse, at);
        else
            input_.MovePointer(at);
    } else if (button == 0 && mouseDown_) {
        mouseDown_ = false;
        input_.ReleaseFinger(FingerIds::kMouse, at);
    }
}

bool PageInput::TakeBack() {
    // Reading also clears the flag, so several presses between two calls count as one.
    return std::exchange(back_, false);
}

} // namespace web
