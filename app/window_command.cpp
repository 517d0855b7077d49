/*
 * Builds the options for a desktop play session and runs that session in a window until the window
 * loop hands back the exit code. Run passes the options to a GameSession, prints a store problem
 * as a warning without stopping, and adds the live reload object before the loop starts, so edits
 * to content are watched from the first frame. The later steps borrow the engine from the session,
 * which therefore has to stay in scope until the loop returns.
 */
#include "app/window_command.h"

#include <iostream>

#include "app/live_reload/content_watchers.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_dir.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "frontend/sdl/game_window.h"
#include "game/reload/live_reload.h"
#include "game/startup/game_startup.h"
#include "services/core/service_settings.h"
#include "services/root/desktop_service_start.h"

GameStartOptions WindowCommand::StartOptions(const std::optional<std::string>& dataDir) {
    GameStartOptions options;
    options.dataDir = engine::DataDirectory(dataDir);
    options.clock = std::make_unique<engine::SystemClock>();
    options.throughLoaderScene = true;
    // The window shows the simulated ads and leaves closing them to the player.
    options.startServices = [](engine::Engine& engine, const std::optional<std::filesystem::path>& folder) {
        Kiln::Core::StartDesktopServices(
            engine, folder, [](Kiln::Core::ServiceSettings& settings) { settings.adsShownOnScreen = true; });
    };
    return options;
}

int WindowCommand::Run(const std::optional<std::string>& dataDir) {
    GameSession session(StartOptions(dataDir));
    if (!session.storeProblem().empty())
        std::cerr << "warning: " << session.storeProblem() << "; this game won't be saved\n";
    // Content saved on disk while the window is open is checked and played at once.
    engine::Engine& engine = session.engine();
    engine::GameObject* reload = engine::GameObject::Create("LiveReload");
    // The game starts through a loader scene, so without this the next scene load would destroy
    // the object and end the watching.
    engine.DontDestroyOnLoad(reload);
    reload->AddComponent<LiveReload>(WatchContent(engine.resources().contentDir()));
    frontend::WindowOptions window;
    window.contentDir = CRATEWORKS_CONTENT_DIR;
    return frontend::RunGameWindow(session.engine(), window);
}
