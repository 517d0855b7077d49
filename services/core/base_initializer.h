#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/json/json.h"
#include "services/core/kiln_module_key.h"

namespace Kiln::Core {

enum class InitStatus : std::int32_t { NotStarted = 0, Pending = 1, Finished = 2 };

// A module of the service layer. The service root starts it once every module it depends on has finished;
// the module does its own start-up work in InitStep and reports with FinalizeInit, at once or later.
class BaseInitializer : public engine::Component {
public:
    InitStatus Status() const { return _status; }
    bool Finalized() const { return _status == InitStatus::Finished; }

    virtual KilnModuleKey ModuleKey() const = 0;
    virtual std::vector<KilnModuleKey> ModuleDependencies() const = 0;

    // False when the module was started before; otherwise marks it pending and runs its start-up.
    bool StartInit();

    // Authored values of the module's asset; the asset's file name is `where` in messages.
    virtual void ReadAsset(const engine::json::Json& /*asset*/, const std::string& /*where*/) {}

    engine::Event<BaseInitializer*> ModuleInitialized;

    // A module that answers as a manager stops doing so when destroyed: the stand-by takes over.
    void OnDestroy() final;

protected:
    // The module's own clean-up when it is destroyed.
    virtual void OnModuleDestroy() {}
    virtual void InitStep() = 0;
    // Reports the module finished; a second report is ignored, so dependants start only once.
    void FinalizeInit();

private:
    InitStatus _status = InitStatus::NotStarted;
};

} // namespace Kiln::Core
