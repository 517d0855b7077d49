/*
 * Starts modules in dependency order by shrinking a list of unfinished dependencies per key until
 * it is empty. Register fills the maps, FindBlockedModules then sets aside keys that can never
 * start, and CheckAndTriggerInitializers starts whatever has nothing left to wait for. A module's
 * report lands in OnModuleFinished, which strikes its key from the other lists and runs the check
 * again, so one report can set off a chain of starts. That chain may nest on one thread inside
 * StartInit, which is why _mapLock has to be recursive.
 */
#include "services/core/module_starter.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace Kiln::Core {
namespace {

engine::Log& ServiceLog() {
    return engine::Engine::Current().log();
}

std::string KeyList(const std::vector<KilnModuleKey>& keys) {
    std::string text;
    for (KilnModuleKey key : keys) {
        if (!text.empty()) text += ", ";
        text += ToString(key);
    }
    return text;
}

} // namespace

ModuleStarter::~ModuleStarter() {
    // Each subscribed lambda holds this object's address, so modules that have not reported yet
    // must be detached before it goes. Destroyed modules leave an empty Ref and are skipped.
    for (auto& [key, token] : _subscriptions)
        if (auto it = _activeInitializers.find(key); it != _activeInitializers.end() && it->second)
            it->second->ModuleInitialized.Unsubscribe(token);
}

bool ModuleStarter::Register(BaseInitializer* module) {
    std::lock_guard lock(_mapLock);
    const KilnModuleKey key = module->ModuleKey();
    // A repeated key returns before any container changes, which keeps _order and both maps
    // holding the same keys.
    if (_activeInitializers.count(key)) {
        ServiceLog().Error("[KILN][CORE] Two initializers use the module key {0}; only the first is kept.",
                           ToString(key));
        return false;
    }
    _order.push_back(key);
    _activeInitializers[key] = module;
    _initializationMap[key] = module->ModuleDependencies();
    return true;
}

void ModuleStarter::Block(KilnModuleKey key) {
    _blocked.insert(key);
}

void ModuleStarter::FindBlockedModules() {
    std::lock_guard lock(_mapLock);
    for (KilnModuleKey key : _order)
        for (KilnModuleKey dependency : _initializationMap[key])
            if (!_activeInitializers.count(dependency)) {
                ServiceLog().Error("[KILN][CORE] Module {0} depends on {1}, which is not among the "
                                   "initializers: it will not "
                                   "start.",
                                   ToString(key), ToString(dependency));
                Block(key);
            }

    // Depth-first walk: a dependency met again while still on the walk's path closes a cycle.
    enum class Mark { None, OnPath, Done };
    std::map<KilnModuleKey, Mark> marks;
    std::vector<KilnModuleKey> path;
    std::function<void(KilnModuleKey)> visit = [&](KilnModuleKey key) {
        marks[key] = Mark::OnPath;
        path.push_back(key);
        for (KilnModuleKey dependency : _initializationMap[key]) {
            // An unregistered dependency was reported above. Visiting it would also make
            // operator[] add its key to _initializationMap, whose size OnModuleFinished compares
            // with the finished count.
            if (!_activeInitializers.count(dependency)) continue;
            if (marks[dependency] == Mark::OnPath) {
                // The cycle is the path from the repeated key onwards: with path A, B, C and C
                // depending on B it is B, C. A only waits on the cycle and is left to the last
                // pass.
                std::vector<KilnModuleKey> cycle(std::find(path.begin(), path.end(), dependency), path.end());
                ServiceLog().Error(
                    "[KILN][CORE] Modules {0} depend on each other in a cycle: none of them will start.",
                    KeyList(cycle));
                for (KilnModuleKey member : cycle)
                    Block(member);
            } else if (marks[dependency] == Mark::None) {
                visit(dependency);
            }
        }
        path.pop_back();
        marks[key] = Mark::Done;
    };
    for (KilnModuleKey key : _order)
        if (marks[key] == Mark::None) visit(key);

    // Whoever waits on a module that cannot start cannot start either.
    for (bool grew = true; grew;) {
        // Repeats until a pass blocks nothing new, since a block may affect a key walked earlier.
        // With order A, B, where A waits on B and B on a blocked C, the first pass blocks B and
        // the second A.
        grew = false;
        for (KilnModuleKey key : _order) {
            if (_blocked.count(key)) continue;
            for (KilnModuleKey dependency : _initializationMap[key])
                if (_blocked.count(dependency)) {
                    ServiceLog().Error("[KILN][CORE] Module {0} waits for {1}, which cannot start: it will "
                                       "not start either.",
                                       ToString(key), ToString(dependency));
                    Block(key);
                    grew = true;
                    break;
                }
        }
    }
}

bool ModuleStarter::CheckAndTriggerInitializers() {
    std::lock_guard lock(_mapLock);
    // Indexes, not iterators: a module that finishes inside StartInit re-enters this check.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const KilnModuleKey key = _order[i];
        if (_blocked.count(key)) continue;
        const std::size_t pending = _initializationMap[key].size();
        if (pending != 0) {
            ServiceLog().Info(
                "[KILN] Skipping module initialization {0}. It has {1} more dependencies to be initialized.",
                ToString(key), pending);
            continue;
        }
        BaseInitializer* module = _activeInitializers[key].get();
        if (!module || module->Status() != InitStatus::NotStarted) continue;
        ServiceLog().Info("[KILN] Starting initialization for {0}", ToString(key));
        // Subscribed before StartInit, because a module may finish inside that call and its report
        // would otherwise be missed.
        _subscriptions[key] = module->ModuleInitialized.Subscribe(
            [this](BaseInitializer* finished) { OnModuleFinished(finished); });
        module->StartInit();
    }
    return true;
}

void ModuleStarter::OnModuleFinished(BaseInitializer* module) {
    const KilnModuleKey key = module->ModuleKey();
    {
        std::lock_guard lock(_mapLock);
        if (auto it = _subscriptions.find(key); it != _subscriptions.end()) {
            module->ModuleInitialized.Unsubscribe(it->second);
            _subscriptions.erase(it);
        }
    }
    ServiceLog().Info("[KILN] Finalized initialization for {0}", ToString(key));
    {
        std::lock_guard lock(_finishedLock);
        _finalizedInitializers.insert(key);
    }
    // Raised while the key still stands in the dependants' lists, so none of them can start before
    // the handlers have run; IsModuleFinalized already answers true.
    ModuleInitialized.Invoke(key);

    std::lock_guard lock(_mapLock);
    for (auto& [other, pending] : _initializationMap)
        std::erase(pending, key);
    std::size_t finished = 0;
    {
        // Taken inside _mapLock; taking the two in the opposite order elsewhere could deadlock.
        std::lock_guard finishedLock(_finishedLock);
        finished = _finalizedInitializers.size();
    }
    // Blocked modules stay in _initializationMap, so with one of them the counts never meet and
    // the check runs instead.
    if (finished == _initializationMap.size())
        ServiceLog().Info("[KILN] All modules are initialized. Module Count: {0}", finished);
    else
        CheckAndTriggerInitializers();
}

bool ModuleStarter::IsModuleFinalized(KilnModuleKey key) const {
    // Needs only _finishedLock, so a caller on another thread doesn't wait for _mapLock, which is
    // held throughout StartInit.
    std::lock_guard lock(_finishedLock);
    return _finalizedInitializers.count(key) > 0;
}

BaseInitializer* ModuleStarter::Find(KilnModuleKey key) const {
    std::lock_guard lock(_mapLock);
    auto it = _activeInitializers.find(key);
    return it == _activeInitializers.end() ? nullptr : it->second.get();
}

std::size_t ModuleStarter::ModuleCount() const {
    std::lock_guard lock(_mapLock);
    return _activeInitializers.size();
}

} // namespace Kiln::Core
