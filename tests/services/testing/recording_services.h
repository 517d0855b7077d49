#pragma once
#include "services/root/service_types.h"
#include "services/testing/service_fixture.h"
#include "services/testing/test_modules.h"

namespace testing_support {

// Authors, in the fixture's content, a service root whose analytics and remote configuration are the
// test modules (recording events, remote configuration ready only when the test says) beside the real
// consent initializer, and registers every type those assets name.
inline void AuthorRecordingServices(const ServiceFixture& fixture) {
    Kiln::Core::RegisterServiceTypes();
    RecordingAnalyticsModule::Register();
    ManualRemoteConfigModule::Register();
    fixture.WriteAsset("Initializers/Analytics", R"({"component": "RecordingAnalyticsModule"})");
    fixture.WriteAsset("Initializers/Consent", R"({"component": "ConsentInitializer"})");
    fixture.WriteAsset("Initializers/Remote", R"({"component": "ManualRemoteConfigModule"})");
    fixture.WriteAsset("KilnConfigs/AppConfiguration", "{}");
}

} // namespace testing_support
