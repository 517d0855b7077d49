#include "services/sdk/sdk_services.h"

#include "engine/core/static_resets.h"

namespace Kiln::Sdk {

SdkServices& Services() {
    static SdkServices services;
    static bool resetRegistered = [] {
        engine::RegisterStaticReset([] { services = SdkServices{}; });
        return true;
    }();
    (void)resetRegistered;
    return services;
}

const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

const char* ToString(AdjustLogLevel level) {
    switch (level) {
    case AdjustLogLevel::Verbose:
        return "Verbose";
    case AdjustLogLevel::Debug:
        return "Debug";
    case AdjustLogLevel::Info:
        return "Info";
    case AdjustLogLevel::Warn:
        return "Warn";
    case AdjustLogLevel::Error:
        return "Error";
    case AdjustLogLevel::Assert:
        return "Assert";
    case AdjustLogLevel::Suppress:
        return "Suppress";
    }
    return "Unknown";
}

} // namespace Kiln::Sdk
