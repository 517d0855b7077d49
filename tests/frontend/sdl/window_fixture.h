#pragma once
// The game as the window runs it on the 540 x 960 window, fed with the window's own mouse and key events,
// and what the window would show, drawn offscreen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "frontend/sdl/input_bridge.h"
#include "frontend/sdl/screenshot.h"
#include "game/startup/game_startup.h"

namespace windowtest {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

inline SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class WindowGame {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    WindowGame() : session_(GameStartOptions{}), bridge_(session_.engine().input()) {
        engine().screen().width = kWidth;
        engine().screen().height = kHeight;
        EXPECT_TRUE(session_.RunUntilLevelLoaded());
        Run(150); // the first trucks slide in; the HUD's first checks run
    }

    engine::Engine& engine() { return session_.engine(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine().Step();
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60.0 + 0.5)); }

    // One window event, then one frame; what the window does with it.
    frontend::InputBridge::Action Send(const SDL_Event& e) {
        const glm::vec2 window{static_cast<float>(kWidth), static_cast<float>(kHeight)};
        const frontend::ScreenMapping mapping(window, window, {0, 0, kWidth, kHeight});
        const auto action = bridge_.Handle(e, mapping, window);
        engine().Step();
        return action;
    }
    // A click at a window point (top-left origin), then a few frames.
    void Click(glm::ivec2 at, int frames = 3) {
        Send(Mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y));
        Send(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y));
        Run(frames);
    }
    // A press, a drag through the points in 12 steps per leg, no release.
    void PressAndDrag(std::initializer_list<glm::ivec2> path) {
        auto it = path.begin();
        glm::ivec2 from = *it;
        Send(Mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y));
        for (++it; it != path.end(); ++it) {
            for (int i = 1; i <= 12; ++i) {
                const glm::ivec2 at = from + (*it - from) * i / 12;
                Send(Mouse(SDL_MOUSEMOTION, at.x, at.y));
            }
            from = *it;
        }
    }
    void Release(glm::ivec2 at) { Send(Mouse(SDL_MOUSEBUTTONUP, at.x, at.y)); }

    // Window points (top-left origin) of screen points and of world points.
    static glm::ivec2 WindowPoint(glm::vec2 screen) {
        return {static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
    }
    static glm::ivec2 WindowPointOf(glm::vec3 world) {
        return WindowPoint(glm::vec2(engine::Camera::main()->WorldToScreenPoint(world)));
    }
    static glm::ivec2 WindowCentre(const engine::RectTransform& rect) {
        return WindowPoint(rect.screenRect().center());
    }

    // What the window shows now.
    Picture TakePicture() {
        namespace fs = std::filesystem;
        const fs::path file = fs::temp_directory_path() /
                              ("crateworks-window-" + std::to_string(std::random_device{}()) + ".png");
        frontend::ScreenshotOptions options;
        options.contentDir = CRATEWORKS_CONTENT_DIR;
        EXPECT_EQ(frontend::WriteScreenshot(file.string(), options), "");
        Picture picture(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
        fs::remove(file);
        if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return picture;
    }

private:
    GameSession session_;
    frontend::InputBridge bridge_;
};

// The colour at a window point, 0..1.
inline glm::vec3 At(const Picture& picture, glm::ivec2 at) {
    const int x = std::clamp(at.x, 0, picture->w - 1);
    const int y = std::clamp(at.y, 0, picture->h - 1);
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], picture->format, &r, &g, &b);
    return glm::vec3(r, g, b) / 255.0f;
}

inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.12f) {
    return glm::length(a - b) < tolerance;
}

// How far a colour is from grey (0 for greys).
inline float Saturation(glm::vec3 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

} // namespace windowtest
