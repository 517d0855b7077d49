/*
 * Stand-by behaviour that goes beyond returning a constant: log lines and simulated advertisement
 * results. Log output depends on a current engine and is dropped without one. The show methods run
 * to their end inside the call, raising events first and calling the caller's callback last.
 */
#include "services/core/dummy_managers.h"

#include "engine/core/engine.h"

namespace Kiln::Core {
namespace {

// Stand-bys may be asked before an engine exists (static holders outlive tests); they then stay silent.
template <class... Args>
void Info(std::string_view format, Args&&... args) {
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().log().Info(format, std::forward<Args>(args)...);
}

} // namespace

void DummyUIManager::Initialize() {
    Info("Dummy UI Manager initialized.");
}
void DummyUIManager::LevelEnd() {
    Info("Dummy UI");
}

void DummyAnalyticsManager::Initialize() {
    Info("Dummy Analytics Manager Initialized.");
}

void DummyAnalyticsManager::LogEvent(const Analytics::KilnAnalyticsEvent& evnt) {
    if (!engine::Engine::HasCurrent()) return;
    // Parameter names are left out: "abtest_start" with the values "A" and "B" gives "[Analytics
    // Event]: abtest_start:A:B".
    std::string line = "[Analytics Event]: " + evnt.EventId;
    if (evnt.Parameters)
        for (const auto& [name, value] : *evnt.Parameters)
            line += ":" + value;
    engine::Engine::Current().log().Write(engine::LogLevel::Warning, std::move(line));
}

void DummyAdManager::Initialize() {
    Info("Dummy Ad Manager Initialization.");
}

void DummyAdManager::ShowRewardedVideo(const std::string& placement, Ads::RewardedVideoResult callback) {
    // The reward comes before the close, so a listener to the close can already count on it. The
    // opened event is not raised.
    _rewardedRewarded.Invoke(placement);
    _rewardedClosed.Invoke(true);
    if (callback) callback(true);
}

void DummyAdManager::ShowInterstitial(const std::string&, Ads::InterstitialVideoResult callback) {
    _interstitialClosed.Invoke(true);
    if (callback) callback(true);
}

} // namespace Kiln::Core
