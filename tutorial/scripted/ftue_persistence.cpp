// Reading and writing the tutorial state in the preference store.
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "tutorial/scripted/ftue_manager.h"

namespace Kiln::FTUE {
namespace {

engine::Log& PersistenceLog() {
    return engine::Engine::Current().log();
}
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}

} // namespace

// Expects _config to be set and the ongoing list to be cleared, as Initialize does. The flag is
// set even when stored text was broken or absent, so a later SaveData may replace it.
void FTUEManager::LoadData() {
    LoadContext();
    LoadOngoing();
    _dataLoaded = true;
}

void FTUEManager::LoadContext() {
    const std::string text = Prefs().GetString(FTUEContextKey, "");
    // Reset first, so empty stored text means no variables rather than those of an earlier load.
    _ftueData = KilnExpressionContext();
    if (text.empty()) return;
    try {
        KilnExpressionContext loaded;
        loaded.FromJson(engine::json::ParseFile(text, FTUEContextKey), FTUEContextKey);
        _ftueData = std::move(loaded);
        // FromJson filled only the text mirror; without this step formulas wouldn't see the saved
        // variables.
        _ftueData.Initialize();
    } catch (const std::exception& e) {
        PersistenceLog().Error("[FTUE] Broken FTUE Data... Resetting. Error:\n{0}\nInput:\n{1}", e.what(),
                               text);
        // Needed again because the failure may come after the loaded context was already moved in.
        _ftueData = KilnExpressionContext();
    }
}

void FTUEManager::LoadOngoing() {
    const std::string text = Prefs().GetString(FTUEOngoingKey, "");
    if (text.empty()) return;
    try {
        std::vector<ActionProgress> records;
        // The whole list is read before the first entry is added, so a malformed record adds none.
        engine::json::ReadValue(engine::json::ParseFile(text, FTUEOngoingKey), records, FTUEOngoingKey);
        for (auto& record : records) {
            auto action = _config.GetAction(record.ActionId());
            // A skipped record is also left out of the next save.
            if (!action) continue; // the configuration no longer has this action
            if (FindOngoing(action->ActionId()))
                throw JsonError(std::string(FTUEOngoingKey) + ": action \"" + action->ActionId() +
                                "\" is listed more than once");
            auto entry = std::make_shared<ActionEntry>();
            entry->action = action;
            entry->progress = std::make_shared<ActionProgress>(std::move(record));
            // The tracker stays empty here; StartOngoingActions creates it.
            _ongoingActions.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        PersistenceLog().Error("[FTUE] Broken progress data... Resetting. Error:\n{0}", e.what());
    }
}

void FTUEManager::SaveData() {
    if (!_dataLoaded) {
        PersistenceLog().Warning("[FTUE] Save skipped: the tutorial state was never loaded");
        return;
    }
    auto& prefs = Prefs();
    // Variables and ongoing actions have separate try blocks, so a failure in one still lets the
    // other be written.
    try {
        prefs.SetString(FTUEContextKey, engine::json::ToJsonValue(_ftueData).dump());
    } catch (const std::exception& e) {
        PersistenceLog().Error("[FTUE] Failed to save data. Error: {0}", e.what());
    }
    try {
        Json list = Json::array();
        // Just the progress is stored; the action itself is found again by its id on load.
        for (const auto& entry : _ongoingActions)
            list.push_back(engine::json::ToJsonValue(*entry->progress));
        prefs.SetString(FTUEOngoingKey, list.dump());
    } catch (const std::exception& e) {
        PersistenceLog().Error("[FTUE] Failed to save data. Error: {0}", e.what());
    }
    prefs.Save();
}

} // namespace Kiln::FTUE
