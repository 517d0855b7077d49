// The bottom banner of the mediation provider.
#include "engine/core/engine.h"
#include "services/ads/ad_revenue_events.h"
#include "services/ads/al_ad_provider.h"
#include "services/ads/load_retry.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Ads {

// Wires up the banner events without requesting a banner; that waits for LoadBanner or
// ToggleBanner. With mediation auto refresh off, a loop forms: a load starts BannerRefresh, which
// calls ReloadBanner, whose result comes back here.
void ALAdProvider::SetUpBanners() {
    Sdk::BannerCallbacks callbacks;
    callbacks.onLoaded = [this](const std::string&, const Sdk::MediationAdInfo&) {
        BannerLoaded.Invoke();
        _bannerRetryAttempt = 0;
        // A load can finish after the visibility was toggled, so the last wish is applied again on
        // each load.
        if (_bannerVisibility)
            Sdk()->ShowBanner(BannerAdUnit());
        else
            Sdk()->HideBanner(BannerAdUnit());
        if (!_adConfiguration->UseMediationAutoRefresh()) {
            if (_internalBannerRefreshRoutine.running()) StopRoutine(_internalBannerRefreshRoutine);
            // A non-positive interval means no refresh of our own rather than a reload every frame.
            if (_bannerRefreshInterval > 0.0f) _internalBannerRefreshRoutine = StartRoutine(BannerRefresh());
        }
    };
    callbacks.onLoadFailed = [this](const std::string&, const Sdk::MediationErrorInfo& error) {
        BannerLoadFailed.Invoke();
        // With auto refresh on, the provider neither counts the failure nor retries.
        if (!_adConfiguration->UseMediationAutoRefresh()) {
            ++_bannerRetryAttempt;
            // The count is raised first: the first failure gives attempt 1 and 2 seconds, the
            // third 8 seconds.
            ScheduleRetry(_bannerRetry, RetryDelaySeconds(_bannerRetryAttempt), &ALAdProvider::ReloadBanner);
        }
        AdRevenueEvents::LogLoadFailure("banner", error);
    };
    callbacks.onClicked = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        BannerClicked.Invoke();
        ReportClick(info);
    };
    callbacks.onRevenuePaid = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        ReportImpression(info);
    };
    Sdk()->SetBannerCallbacks(std::move(callbacks));
}

void ALAdProvider::LoadBanner(const std::string& /*placement*/, float bannerRefreshInterval) {
    // Kept even when the banner exists or cannot be created yet; it applies from the next refresh
    // wait.
    _bannerRefreshInterval = bannerRefreshInterval;
    if (!_bannerCreated) CreateBanner();
}

void ALAdProvider::CreateBanner() {
    Sdk::IMediationSdk* sdk = Sdk();
    if (!_isInitialized || !sdk) return;
    _bannerCreated = true;
    sdk->CreateBanner(BannerAdUnit(), Sdk::BannerPosition::BottomCenter);
    sdk->SetBannerExtraParameter(BannerAdUnit(), "adaptive_banner", "false");
    sdk->SetBannerBackgroundColor(BannerAdUnit(), glm::vec4(1.0f));
    // Leaves the timing to BannerRefresh alone.
    if (!_adConfiguration->UseMediationAutoRefresh()) sdk->StopBannerAutoRefresh(BannerAdUnit());
}

void ALAdProvider::ReloadBanner() {
    // A timer that fires after the banner was destroyed does nothing.
    if (Sdk::IMediationSdk* sdk = Sdk(); sdk && _bannerCreated) sdk->LoadBanner(BannerAdUnit());
}

engine::Routine ALAdProvider::BannerRefresh() {
    co_await engine::WaitForSecondsRealtime(_bannerRefreshInterval);
    ReloadBanner();
}

void ALAdProvider::ToggleBanner(bool show) {
    // Remembered even before initialization, since onLoaded reads it later.
    _bannerVisibility = show;
    Sdk::IMediationSdk* sdk = Sdk();
    if (sdk && _isInitialized) {
        if (show) {
            if (_bannerCreated)
                sdk->ShowBanner(BannerAdUnit());
            else
                CreateBanner();
        } else if (_adConfiguration->UseMediationAutoRefresh()) {
            sdk->HideBanner(BannerAdUnit());
        } else {
            // Without auto refresh, hiding destroys the banner and stops both timers, so nothing
            // loads while it is hidden; the next show creates a new one.
            sdk->DestroyBanner(BannerAdUnit());
            _bannerCreated = false;
            if (_internalBannerRefreshRoutine.running()) StopRoutine(_internalBannerRefreshRoutine);
            if (_bannerRetry.running()) StopRoutine(_bannerRetry);
        }
    }
    BannerVisibilityChanged.Invoke(show);
}

// Unlike hiding through ToggleBanner, this removes the banner in both refresh modes.
void ALAdProvider::DestroyBanner() {
    _bannerVisibility = false;
    _bannerCreated = false;
    if (Sdk::IMediationSdk* sdk = Sdk(); sdk && _isInitialized) sdk->DestroyBanner(BannerAdUnit());
    if (_internalBannerRefreshRoutine.running()) StopRoutine(_internalBannerRefreshRoutine);
    if (_bannerRetry.running()) StopRoutine(_bannerRetry);
    BannerVisibilityChanged.Invoke(false);
}

} // namespace Kiln::Ads
