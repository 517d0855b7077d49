/*
 * Provides a startup module whose behaviour is written in its asset, so different dependency
 * orders can be tried without a class for each. ReadAsset fills in the key, the dependencies and
 * the way of finishing; InitStep then records the start and either finishes at once or leaves that
 * to a later Finish call. All instances share one journal, which shows how their starts and
 * finishes interleave.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/json/json_read.h"
#include "services/core/base_initializer.h"
#include "services/core/service_assets.h"

namespace testing_support {

// A module whose key, dependencies and way of finishing come from its asset:
// {"component": "ScriptedModule", "key": 6, "dependencies": [3], "finishAtOnce": false}.
// Starts and finishes are recorded in `journal` in the order they happen.
class ScriptedModule final : public Kiln::Core::BaseInitializer {
public:
    static std::vector<std::string>& journal() {
        // Lives for the whole process, so entries from an earlier test remain until someone clears
        // them.
        static std::vector<std::string> entries;
        return entries;
    }
    static void Register() {
        Kiln::Core::RegisterServiceComponent<ScriptedModule>("ScriptedModule", "Tests.ScriptedModule");
    }

    void ReadAsset(const engine::json::Json& asset, const std::string& where) {
        engine::json::ReadEnum(asset, "key", _key, Kiln::Core::KilnModuleKey::Custom,
                               Kiln::Core::KilnModuleKey::GameAnalyticsWrapper, where);
        std::vector<int> dependencies;
        engine::json::Read(asset, "dependencies", dependencies, where);
        for (int d : dependencies)
            _dependencies.push_back(static_cast<Kiln::Core::KilnModuleKey>(d));
        engine::json::Read(asset, "finishAtOnce", _finishAtOnce, where);
    }

    Kiln::Core::KilnModuleKey ModuleKey() const override { return _key; }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return _dependencies; }
    void Finish() {
        // Recorded before FinalizeInit, so that any module started from within that call is
        // journalled after this finish.
        journal().push_back(std::string("finish:") + Kiln::Core::ToString(_key));
        FinalizeInit();
    }

protected:
    void InitStep() override {
        journal().push_back(std::string("start:") + Kiln::Core::ToString(_key));
        if (_finishAtOnce) Finish();
    }

private:
    Kiln::Core::KilnModuleKey _key = Kiln::Core::KilnModuleKey::Custom;
    std::vector<Kiln::Core::KilnModuleKey> _dependencies;
    bool _finishAtOnce = false;
};

} // namespace testing_support
