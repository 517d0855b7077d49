#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::Sdk {

class IFacebookSdk {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs on the main thread once the SDK is up (or failed to come up); onHideUnity tells
    // whether the game is shown (false while the SDK covers it).
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, float valueToSum, const Parameters& parameters) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

} // namespace Kiln::Sdk
