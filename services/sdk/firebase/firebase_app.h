#pragma once
#include <functional>

namespace Kiln::Sdk {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus status);

// The Firebase app: the dependency check and the facts the modules log.
class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;
    // Completes on the main thread, at the earliest in a later frame.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    virtual bool HasDefaultApp() const = 0;
    virtual bool IsCrashlyticsCollectionEnabled() const = 0;
};

} // namespace Kiln::Sdk
