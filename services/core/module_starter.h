#pragma once
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "services/core/base_initializer.h"

namespace Kiln::Core {

// Starts the service modules in dependency order: a module starts once every module it depends on has
// reported finished, however late that report comes. A module whose dependency is not among the modules,
// or that sits on a dependency cycle (or waits on such a module), is reported once and never started; the
// others go on. The maps are guarded so that a module may report from any thread.
class ModuleStarter {
public:
    ModuleStarter() = default;
    ModuleStarter(const ModuleStarter&) = delete;
    ModuleStarter& operator=(const ModuleStarter&) = delete;
    ~ModuleStarter();

    // False (and logged) for a second module with a key already taken.
    bool Register(BaseInitializer* module);
    // Logs and sets aside the modules that can never start; call once all modules are registered.
    void FindBlockedModules();
    // Starts every module whose dependencies have all finished and that has not started yet.
    bool CheckAndTriggerInitializers();

    bool IsModuleFinalized(KilnModuleKey key) const;
    bool IsBlocked(KilnModuleKey key) const { return _blocked.count(key) > 0; }
    BaseInitializer* Find(KilnModuleKey key) const;
    std::size_t ModuleCount() const;

    // Raised after a module finished, before its dependants start.
    engine::Event<KilnModuleKey> ModuleInitialized;

private:
    void OnModuleFinished(BaseInitializer* module);
    void Block(KilnModuleKey key);

    mutable std::recursive_mutex _mapLock;      // _activeInitializers, _initializationMap, _order
    mutable std::recursive_mutex _finishedLock; // _finalizedInitializers
    std::vector<KilnModuleKey> _order;          // registration order: the order checks walk
    std::map<KilnModuleKey, engine::Ref<BaseInitializer>> _activeInitializers; // empty once destroyed
    std::map<KilnModuleKey, std::vector<KilnModuleKey>> _initializationMap; // dependencies not finished yet
    std::map<KilnModuleKey, engine::Event<BaseInitializer*>::Token> _subscriptions;
    std::set<KilnModuleKey> _finalizedInitializers;
    std::set<KilnModuleKey> _blocked;
};

} // namespace Kiln::Core
