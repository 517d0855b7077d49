#pragma once
#include "engine/core/event.h"

namespace Kiln::Core {

// Common contract of every service manager. Events are exposed as the event itself: subscribing and
// unsubscribing on it are the add/remove pair.
class IManager {
public:
    virtual ~IManager() = default;
    virtual engine::Event<>& Initialized() = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual bool IsInitalized() = 0;
};

} // namespace Kiln::Core
