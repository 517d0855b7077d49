#pragma once
// The game as the window starts it for a new player (its own data folder, the loader scene, the desktop
// services), run frame by frame as the window runs it: the frame's window events through the window's input
// bridge, one fixed step, and, when someone looks, the frame drawn offscreen by the window's renderer with a
// description of what it drew. Only the clock differs: the engine's virtual one, so the minutes pass as fast
// as the CPU allows.
#include <SDL.h>
#include <SDL_image.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window_command.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/back_key.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/frame_renderer.h"
#include "frontend/sdl/input_bridge.h"
#include "frontend/sdl/sdl_session.h"
#include "game/startup/game_startup.h"

namespace newcomer {

class Screen {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr double kStep = 1.0 / 60.0;

    explicit Screen(const std::filesystem::path& dataDir)
        : sdl_(frontend::SdlSession::Video::Offscreen), session_(Options(dataDir)),
          bridge_(session_.engine().input()),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888),
                   &SDL_FreeSurface),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr, &SDL_DestroyRenderer) {
        engine().screen().width = kWidth;
        engine().screen().height = kHeight;
        if (renderer_)
            frame_ = std::make_unique<frontend::FrameRenderer>(renderer_.get(), CRATEWORKS_CONTENT_DIR);
    }

    static GameStartOptions Options(const std::filesystem::path& dataDir) {
        GameStartOptions options = WindowCommand::StartOptions(dataDir.string());
        options.clock.reset(); // the virtual clock: no waiting for real seconds
        return options;
    }

    bool ok() const { return sdl_.ok() && frame_ && frame_->ok(); }
    engine::Engine& engine() { return session_.engine(); }
    GameSession& session() { return session_; }
    std::int64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) * kStep; }
    bool quit() const { return quit_; }
    // The mouse button is down: a finger on the screen.
    bool mouseHeld() const { return mouseHeld_; }

    // A window event for the next frame (in the order given, one frame each).
    void Queue(const SDL_Event& event) { events_.push_back(event); }
    bool idle() const { return events_.empty(); }
    std::size_t pending() const { return events_.size(); }

    // One frame of the window: the next queued event, a fixed step, and the drawing when `look`.
    void Frame(bool look) {
        if (!events_.empty()) {
            const SDL_Event event = events_.front();
            events_.pop_front();
            if (event.type == SDL_MOUSEBUTTONDOWN) mouseHeld_ = true;
            if (event.type == SDL_MOUSEBUTTONUP) mouseHeld_ = false;
            const glm::vec2 window{static_cast<float>(kWidth), static_cast<float>(kHeight)};
            const frontend::ScreenMapping mapping(window, window, {0, 0, kWidth, kHeight});
            switch (bridge_.Handle(event, mapping, window)) {
            case frontend::InputBridge::Action::Quit:
                quit_ = true;
                break;
            case frontend::InputBridge::Action::Back:
                quit_ = quit_ || frontend::BackKeyLeavesGame();
                break;
            default:
                break;
            }
        }
        engine().Step(kStep);
        ++frames_;
        if (look) Draw();
    }

    // What the last drawn frame showed.
    const frontend::FrameDescription& seen() const { return seen_; }

    // As the window leaves: pause (the game saves), then quit.
    void PauseAndQuit() {
        engine().SendApplicationPause(true);
        engine().SendApplicationQuit();
    }

    bool SavePicture(const std::string& pngFile) { return IMG_SavePNG(surface_.get(), pngFile.c_str()) == 0; }

private:
    void Draw() {
        const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
        frame_->Draw(frontend::ScreenMapping(size, size, {0, 0, kWidth, kHeight}), nullptr, {}, &seen_);
        SDL_RenderFlush(renderer_.get());
    }

    frontend::SdlSession sdl_;
    GameSession session_;
    frontend::InputBridge bridge_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
    std::unique_ptr<frontend::FrameRenderer> frame_;
    frontend::FrameDescription seen_;
    std::deque<SDL_Event> events_;
    std::int64_t frames_ = 0;
    bool quit_ = false;
    bool mouseHeld_ = false;
};

} // namespace newcomer
