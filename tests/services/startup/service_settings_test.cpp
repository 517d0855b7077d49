#include <gtest/gtest.h>

#include <cstdlib>

#include "services/core/service_settings.h"

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(_name); }

private:
    const char* _name;
};

TEST(ServiceSettings, TheAttributionSecretIsReadWholeOrNotAtAll) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"1:2:3:4:5", true},  {"-9:0:123456789012:4:5", true},
        {"1:2:3:4", false},   {"1:2:3:4:5:6", false},
        {"1:2:x:4:5", false}, {"1:2:3:4:", false},
        {"", false},          {"1::3:4:5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedEnv secret("CRATEWORKS_ADJUST_APP_SECRET", c.text);
        std::string problem;
        const auto settings = Kiln::Core::ServiceSettingsFor("/data", problem);
        EXPECT_EQ(settings.adjustAppSecret.has_value(), c.accepted);
        EXPECT_EQ(problem.empty(), c.accepted);
        if (!c.accepted && std::string(c.text).size() > 3) {
            EXPECT_EQ(problem.find(c.text), std::string::npos); // the secret is never echoed
        }
    }
    ScopedEnv secret("CRATEWORKS_ADJUST_APP_SECRET", "-9:0:123456789012:4:5");
    std::string problem;
    const auto settings = Kiln::Core::ServiceSettingsFor("/data", problem);
    EXPECT_EQ(settings.adjustAppSecret->secretId, -9);
    EXPECT_EQ(settings.adjustAppSecret->info2, 123456789012);
}

TEST(ServiceSettings, TheConfigurationAddressComesFromTheEnvironment) {
    std::string problem;
    EXPECT_TRUE(Kiln::Core::ServiceSettingsFor("/data", problem).remoteConfigUrl.empty());
    ScopedEnv url("CRATEWORKS_CONFIG_URL", "http://127.0.0.1:8080/config.json");
    const auto settings = Kiln::Core::ServiceSettingsFor("/data", problem);
    EXPECT_EQ(settings.remoteConfigUrl, "http://127.0.0.1:8080/config.json");
    EXPECT_EQ(settings.OverrideFile(), std::filesystem::path("/data/remote-config-override.json"));
    EXPECT_EQ(settings.AnalyticsFolder(), std::filesystem::path("/data/analytics"));
}

} // namespace
