#include "game/reload/live_reload.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "game/items/item_pool.h"
#include "game/items/item_templates.h"
#include "game/products/product_repo.h"
#include "game/reload/level_progress_carry.h"
#include "game/reload/reload_panel.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/level_loader.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

LiveReload::LiveReload(std::unique_ptr<ContentWatch> watch, ContentValidatorOptions options)
    : _watch(std::move(watch)), _options(std::move(options)) {}

LiveReload::~LiveReload() = default;

void LiveReload::Awake() {
    _panel = std::make_unique<ReloadPanel>(transform());
}

bool LiveReload::Watched(const std::string& file) {
    return StartsWith(file, "Levels/") || StartsWith(file, "MapData.") ||
           StartsWith(file, "ProductDefinitions/") || StartsWith(file, "Items/");
}

void LiveReload::Update() {
    if (!_watch) return;
    const double now = engine::Engine::Current().time().unscaledTime;
    for (const std::string& file : _watch->TakeChanges(now))
        if (Watched(file)) {
            _pending.insert(file);
            _lastChange = now;
        }
    if (_pending.empty() || now - _lastChange < SettleSeconds) return;
    if (Apply()) _pending.clear();
}

bool LiveReload::Apply() {
    GameManager* manager = Lazy::gameManager.get();
    // Only a level in play restarts; during a level change the reload waits for it to end.
    if (!manager || !manager->levelLoaded() || !manager->levelLoader() || manager->levelLoader()->loading())
        return false;
    auto& engine = engine::Engine::Current();
    // A fresh reader of the folder: the game's own keeps the texts it has until the check has passed.
    engine::Resources fresh(engine.resources().contentDir());
    const ContentReport report = ValidateContent(fresh, _options);
    _problems.clear();
    for (const FileReport& file : report.files)
        _problems.insert(_problems.end(), file.problems.begin(), file.problems.end());
    if (!_problems.empty()) {
        engine.log().Warning(
            "[RELOAD] The changed content has {0} problem(s); the game goes on with the data "
            "it had.",
            _problems.size());
        _panel->Show(_problems);
        return true;
    }
    _panel->Hide();
    Reload();
    return true;
}

void LiveReload::Reload() {
    auto& engine = engine::Engine::Current();
    GameManager& manager = *Lazy::gameManager.get();
    engine.resources().ClearCache();
    bool products = false, map = false;
    for (const std::string& file : _pending) {
        products = products || StartsWith(file, "ProductDefinitions/") || StartsWith(file, "Items/");
        map = map || StartsWith(file, "MapData.");
    }
    if (products) {
        // New definitions and item builds: the level's products are taken from the repository again as it
        // loads, and pooled items made from the old templates are let go.
        ProductRepo::Reset();
        ProductRepo::Install();
        RegisterItemTemplates();
        ItemPool::Initialize(true);
    }
    GameData& game = manager.currentGameData;
    if (map && game.mapData) {
        MapDataPtr fresh = manager.InitMapData();
        CarryMapProgress(*game.mapData, *fresh);
        game.mapData = std::move(fresh);
    }
    LevelDataPtr level = manager.GetLevelData(game.levelNo);
    if (!level) return; // checked above; a file changed again since is taken at its next change
    if (game.levelData) CarryLevelProgress(*game.levelData, *level);
    game.levelData = std::move(level);
    engine.log().Info("[RELOAD] Level {0} restarts on the reloaded content.", game.levelNo);
    // The playfield takes the money from the store as it loads: the money in hand goes there first.
    CurrentGame::SaveMoney();
    manager.LoadPlayfield(false);
    ++_reloads;
}
