#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "frontend/sdl/frame_pacer.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/ui/widgets/modal_popup.h"
#include "services/core/service_settings.h"
#include "services/root/desktop_service_start.h"
#include "services/sdk/remote_config/document_remote_config_service.h"
#include "services/sdk/sdk_services.h"
#include "web/core/view_layout.h"
#include "web/platform/browser_storage.h"
#include "web/platform/page_input.h"
#include "web/platform/scene_draw.h"
#include "web/platform/web_haptics.h"
#include "web/platform/web_sound.h"

extern "C" {
void cw_safe_insets(float* out);
void cw_mark(const char* name);
int cw_audio_running();
}

// The game in a browser tab: the same start as the desktop window's (the player's store in the data
// folder, the machine's clocks, the splash while the level loads), played on requestAnimationFrame in
// the window's fixed 1/60 s steps.
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = "/data"; // mounted on IndexedDB before main (web/js/pre.js)
using frontend::kDesignHeight;
using frontend::kDesignWidth;
// Each analytics log keeps this much and one older file: the browser's storage is not the desktop's disk.
constexpr std::uintmax_t kAnalyticsBytes = 256 * 1024;

struct WebGame {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<web::PageInput> input;
    std::unique_ptr<web::SceneDraw> draw;
    std::unique_ptr<web::WebSound> sound;
    std::unique_ptr<web::BrowserStorage> storage;
    web::WebHaptics haptics;
    frontend::FramePacer pacer;
    web::ViewLayout layout;
    float pixelRatio = 1.0f;
    double lastFrameMs = -1.0;
    bool hidden = false;
    bool firstFrame = true;
    bool interactive = false;
};
WebGame* game = nullptr;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void LayOutCanvas(WebGame& g) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    float insets[4] = {0, 0, 0, 0};
    cw_safe_insets(insets);
    g.pixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    g.layout = web::LayOut({static_cast<float>(cssWidth), static_cast<float>(cssHeight)}, g.pixelRatio,
                           {insets[0], insets[1], insets[2], insets[3]}, kDesignWidth, kDesignHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != g.layout.canvasWidth || height != g.layout.canvasHeight)
        emscripten_set_canvas_element_size(kCanvas, g.layout.canvasWidth, g.layout.canvasHeight);
    engine::Screen& screen = g.session->engine().screen();
    screen.width = std::max(1, g.layout.view.width);
    screen.height = std::max(1, g.layout.view.height);
    screen.dpi = g.layout.dpi;
    screen.safeAreaInsets = {g.layout.insetLeft, g.layout.insetRight, g.layout.insetTop,
                             g.layout.insetBottom};
    g.input->SetLayout(g.layout);
}

// Hidden or shown: the engine's pause and resume, as a phone's app switch; hiding saves, and the save
// is handed to the browser's storage at once, since a hidden tab may be closed without another frame.
void SetHidden(WebGame& g, bool hidden) {
    if (hidden == g.hidden) return;
    g.hidden = hidden;
    g.session->engine().SendApplicationPause(hidden);
    if (hidden) g.storage->Update(NowSeconds(), /*urgent=*/true);
    g.lastFrameMs = -1.0; // the time away is not played
}

EM_BOOL OnFrame(double timeMs, void*) {
    WebGame& g = *game;
    engine::Engine& engine = g.session->engine();
    LayOutCanvas(g);
    if (g.input->TakeBack()) ModalPopup::PressBack(); // a page can't be quit: Back only closes popups
    const double elapsed = g.lastFrameMs < 0.0 ? 0.0 : (timeMs - g.lastFrameMs) / 1000.0;
    g.lastFrameMs = timeMs;
    const int steps = g.hidden ? 0 : g.pacer.Advance(elapsed);
    for (int i = 0; i < steps; ++i)
        engine.Step(g.pacer.stepSeconds());
    g.sound->Update();
    g.haptics.Update();
    g.draw->Draw(g.layout);
    g.storage->Update(NowSeconds());
    if (g.firstFrame) {
        g.firstFrame = false;
        cw_mark("first-frame");
    }
    if (!g.interactive && g.session->gameManager() && g.session->gameManager()->levelLoaded()) {
        g.interactive = true;
        cw_mark("interactive");
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    SetHidden(*game, event->hidden != 0);
    return EM_FALSE;
}

const char* OnLeave(int, const void*, void*) {
    SetHidden(*game, true);
    return nullptr; // no question to the player
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    game->session->engine().SendApplicationFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

GameStartOptions StartOptions() {
    GameStartOptions options;
    options.dataDir = kDataFolder;
    options.clock = std::make_unique<engine::SystemClock>();
    options.throughLoaderScene = true;
    options.startServices = [](engine::Engine& engine, const std::optional<std::filesystem::path>& folder) {
        Kiln::Core::StartDesktopServices(engine, folder, [](Kiln::Core::ServiceSettings& settings) {
            settings.analyticsRotateBytes = kAnalyticsBytes;
        });
    };
    return options;
}

std::string text; // the last answer of a read below, alive until the next

} // namespace

// What the page's tests read: the values the running game holds in its preference store, whether the
// data folder is all stored in the browser, and where the game's view lies on the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE int crateworks_pref_int(const char* key, int fallback) {
    return game ? game->session->engine().prefs().GetInt(key, fallback) : fallback;
}
EMSCRIPTEN_KEEPALIVE double crateworks_pref_float(const char* key, double fallback) {
    return game ? game->session->engine().prefs().GetFloat(key, static_cast<float>(fallback)) : fallback;
}
EMSCRIPTEN_KEEPALIVE const char* crateworks_pref_string(const char* key) {
    text = game ? game->session->engine().prefs().GetString(key, "") : "";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int crateworks_storage_settled() {
    return game && game->storage->settled() ? 1 : 0;
}
// The money the game holds now (the store has it as of the last save).
EMSCRIPTEN_KEEPALIVE double crateworks_money() {
    return CurrentGame::money();
}
// The page's audio runs (browsers start it only at a touch, a click or a key).
EMSCRIPTEN_KEEPALIVE int crateworks_audio_running() {
    return cw_audio_running();
}
EMSCRIPTEN_KEEPALIVE int crateworks_interactive() {
    return game && game->interactive ? 1 : 0;
}
// The remote configuration's sources as the last activation found them, one line each: name, origin
// (none, fetched, stored) and the last fetch's error; then the value of `key`, when one is in force.
EMSCRIPTEN_KEEPALIVE const char* crateworks_remote_config(const char* key) {
    text.clear();
    auto* service = dynamic_cast<Kiln::Sdk::DocumentRemoteConfigService*>(Kiln::Sdk::Services().remoteConfig);
    if (!service) return "";
    using Origin = Kiln::Sdk::DocumentRemoteConfigService::ValuesOrigin;
    for (const auto& source : service->ActivatedSources())
        text += source.name + "\t" +
                (source.origin == Origin::Fetched  ? "fetched"
                 : source.origin == Origin::Stored ? "stored"
                                                   : "none") +
                "\t" + source.error + "\n";
    if (const auto value = service->GetValue(key)) text += "value\t" + value->AsString() + "\n";
    return text.c_str();
}
// x, y, width, height of the game's view in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* crateworks_view() {
    if (!game) return "";
    const glm::vec4 v = game->layout.ViewInCss(game->pixelRatio);
    text = std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + " " +
           std::to_string(v.w);
    return text.c_str();
}
}

int main() {
    game = new WebGame(); // lives as long as the page
    game->session = std::make_unique<GameSession>(StartOptions());
    engine::Engine& engine = game->session->engine();
    if (!game->session->storeProblem().empty())
        engine.log().Error("[STORAGE] {0}; this game won't be saved", game->session->storeProblem());
    game->input = std::make_unique<web::PageInput>(engine.input(), kCanvas);
    game->draw = std::make_unique<web::SceneDraw>(kCanvas, CRATEWORKS_CONTENT_DIR);
    if (!game->draw->ok())
        engine.log().Error("[WEB] The playfield can't be drawn: {0}", game->draw->error());
    else if (!game->draw->error().empty())
        engine.log().Warning("[WEB] {0}", game->draw->error());
    game->sound = std::make_unique<web::WebSound>(std::string(CRATEWORKS_CONTENT_DIR) + "/Audio");
    if (!game->sound->ok()) engine.log().Warning("[AUDIO] No Web Audio here: playing silently.");
    game->storage = std::make_unique<web::BrowserStorage>(kDataFolder, engine.log());
    LayOutCanvas(*game);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnLeave);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnFocus);
    emscripten_request_animation_frame_loop(OnFrame, nullptr);
    return 0;
}
