#include "app/window_command.h"

#include "app/game_startup.h"
#include "frontend/sdl/game_window.h"

int WindowCommand::Run(const std::optional<std::string>& dataDir) {
    std::unique_ptr<engine::Engine> engine = GameStartup::MakePlayerEngine(dataDir);
    GameStartup::Start(*engine);
    frontend::WindowOptions options;
    options.contentDir = CRATEWORKS_CONTENT_DIR;
    return frontend::RunGameWindow(*engine, options);
}
