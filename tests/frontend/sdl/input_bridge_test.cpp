/*
 * Sends hand-made SDL events through the bridge into a real engine and checks which fingers, taps
 * and keys come out. An event is sent first and the engine stepped after it, and the handlers
 * subscribed by the fixture note each finger event with its position. Events meant for the window
 * itself are checked by the action the bridge returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_fixtures.h"
#include "frontend/sdl/input_bridge.h"

namespace {

using Action = frontend::InputBridge::Action;

// The device id defaults to 0, an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL
// derives from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y running down from the
// top.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The engine's 1000 x 2000 pixel screen in a high-density window of 500 x 1000 points.
class InputBridgeTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine must stay declared
    // above the canvas and the bridge, which are both built from it.
    InputBridgeTest() : canvas(uitest::MakeCanvas(engine)), bridge(engine.input()) {
        engine.input().onFingerDown.Subscribe([this](const engine::Finger& f) { Log("down", f); });
        engine.input().onFingerUp.Subscribe([this](const engine::Finger& f) { Log("up", f); });
        engine.input().onFingerTap.Subscribe([this](const engine::Finger& f) { Log("tap", f); });
    }
    Action Send(const SDL_Event& e) { return bridge.Handle(e, mapping, windowSize); }
    // Adds one entry to both lists, so positions[i] belongs to events[i]. The text is the event,
    // the finger's index and "ui" if it is over the interface, as in "down 0 ui".
    void Log(const char* what, const engine::Finger& f) {
        events.push_back(std::string(what) + " " + std::to_string(f.index) + (f.IsOverGui() ? " ui" : ""));
        positions.push_back(f.screenPosition);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }

    engine::Engine engine;
    engine::Canvas* canvas;
    frontend::InputBridge bridge;
    glm::vec2 windowSize{500.0f, 1000.0f};
    frontend::ScreenMapping mapping{windowSize, {1000.0f, 2000.0f}, {0, 0, 1000, 2000}};
    std::vector<std::string> events;
    std::vector<glm::vec2> positions;
};

TEST_F(InputBridgeTest, AMouseClickOnAButtonIsATapOverTheUiThatClicksIt) {
    auto button = uitest::MakeButton(canvas->transform(), {0, 0});
    // Window point (255, 495) is pixel (510, 990) from the top: screen (510, 1010), canvas (10, 10).
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 255, 495));
    // Press and release both arrive before the first step, and the click must still register as a
    // whole.
    Send(MouseButton(SDL_MOUSEBUTTONUP, 255, 495));
    Steps(2);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 ui", "up 0 ui", "tap 0 ui"}));
    EXPECT_FLOAT_EQ(positions[0].x, 510.0f);
    EXPECT_FLOAT_EQ(positions[0].y, 1010.0f);
}

TEST_F(InputBridgeTest, AMouseDragMovesFingerZeroAndIsNoTap) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
    Steps(1);
    // Twenty moves of 20 points, one a step, carry the finger 800 pixels up the screen, too far
    // for a tap.
    for (int y = 880; y >= 500; y -= 20) {
        Send(MouseMotion(100, y));
        Steps(1);
    }
    ASSERT_EQ(engine.input().fingers().size(), 1u);
    // Point 500 is pixel 1000 from the top, and the engine counts from the bottom: 2000 - 1000 =
    // 1000.
    EXPECT_FLOAT_EQ(engine.input().fingers()[0].screenPosition.y, 1000.0f);
    Send(MouseButton(SDL_MOUSEBUTTONUP, 100, 500));
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"down 0", "up 0"}));
    // Moving without a button only moves the pointer.
    Send(MouseMotion(50, 50));
    Steps(1);
    EXPECT_TRUE(engine.input().fingers().empty());
    EXPECT_FLOAT_EQ(engine.input().pointerPosition().x, 100.0f);
}

TEST_F(InputBridgeTest, TouchesAreFingersOfTheirOwnAndNotAlsoMouseClicks) {
    Send(Touch(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    // Were this copy not ignored, a second finger would appear and the count below would be two.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 900, SDL_TOUCH_MOUSEID)); // what SDL makes of the touch
    Steps(1);
    ASSERT_EQ(engine.input().fingers().size(), 1u);
    // Index 0 is the mouse's, so the first touch gets 1, whatever id SDL gave it.
    EXPECT_EQ(engine.input().fingers()[0].index, 1);
    EXPECT_FLOAT_EQ(engine.input().fingers()[0].screenPosition.x, 100.0f);
    // 0.9 of 2000 is pixel 1800 from the top, which is 200 from the bottom.
    EXPECT_FLOAT_EQ(engine.input().fingers()[0].screenPosition.y, 200.0f);
    Send(Touch(SDL_FINGERMOTION, 77, 0.1f, 0.5f));
    Send(Touch(SDL_FINGERUP, 77, 0.1f, 0.5f));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 50, 500, SDL_TOUCH_MOUSEID));
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1", "up 1"}));
    // The second recorded position is the release, halfway up the screen.
    EXPECT_FLOAT_EQ(positions[1].y, 1000.0f);
}

TEST_F(InputBridgeTest, KeysReachTheEngineAndEscapeF3AndClosingAreTheWindowsOwn) {
    // A key for the game asks nothing of the window, so the action is None, and the engine shows
    // the press after its next step.
    EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_d)), Action::None);
    Steps(1);
    EXPECT_TRUE(engine.input().GetKeyDown(engine::Key::D));
    Send(KeyEvent(SDL_KEYUP, SDLK_d));
    Steps(1);
    EXPECT_FALSE(engine.input().GetKey(engine::Key::D));

    EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), Action::Back);
    SDL_Event held = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    held.key.repeat = 1; // a key held down: one press, one popup
    EXPECT_EQ(Send(held), Action::None);
    EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_F3)), Action::ToggleOverlay);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), Action::Quit);
}

} // namespace
