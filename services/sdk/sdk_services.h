#pragma once
#include "services/sdk/adjust/adjust_sdk.h"
#include "services/sdk/facebook/facebook_sdk.h"
#include "services/sdk/firebase/firebase_analytics.h"
#include "services/sdk/firebase/firebase_app.h"
#include "services/sdk/firebase/remote_config_service.h"
#include "services/sdk/gameanalytics/game_analytics.h"
#include "services/sdk/mediation/mediation_sdk.h"

namespace Kiln::Sdk {

// The outside services the modules talk to. The running game installs the desktop stand-ins
// (services/sdk/desktop) before the service root is made; a unit test installs its own. An empty place
// means the service is absent from this build, and the module that needs it says so in the log.
// Not owned here; a new engine empties every place.
struct SdkServices {
    IFirebaseApp* firebaseApp = nullptr;
    IFirebaseAnalytics* firebaseAnalytics = nullptr;
    IRemoteConfigService* remoteConfig = nullptr;
    IGameAnalytics* gameAnalytics = nullptr;
    IFacebookSdk* facebook = nullptr;
    IAdjustSdk* adjust = nullptr;
    IMediationSdk* mediation = nullptr;
};

SdkServices& Services();

} // namespace Kiln::Sdk
