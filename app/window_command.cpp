#include "app/window_command.h"

#include <iostream>

#include "engine/platform/data_dir.h"
#include "frontend/sdl/game_window.h"
#include "game/startup/game_startup.h"

int WindowCommand::Run(const std::optional<std::string>& dataDir) {
    GameStartOptions options;
    options.dataDir = engine::DataDirectory(dataDir);
    GameSession session(std::move(options));
    if (!session.storeProblem().empty())
        std::cerr << "warning: " << session.storeProblem() << "; this game won't be saved\n";
    frontend::WindowOptions window;
    window.contentDir = CRATEWORKS_CONTENT_DIR;
    return frontend::RunGameWindow(session.engine(), window);
}
