#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/exit_codes.h"
#include "app/services_command.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/prefs/temp_folder.h"
#include "services/remote_config/config_server.h"

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class ServicesCommandRun : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv("CRATEWORKS_CONFIG_URL"); }
    const ScopedEnv noAds{"CRATEWORKS_ADS", "off"}; // the ad module's start is not checked here

    // One `crateworks [--data-dir D] services [--config-url U]`; the exit code, what it printed.
    int Run(std::optional<std::string> dataDir, const std::string& url) {
        CLI::App app;
        ServicesCommand command(app);
        std::vector<std::string> args = {"--seconds", "1"};
        if (!url.empty()) args.insert(args.end(), {"--config-url", url});
        std::reverse(args.begin(), args.end()); // CLI11 takes them last first
        args.push_back("services");
        app.parse(args);
        std::ostringstream outText, errText;
        const int status = command.Run(dataDir, outText, errText);
        out = outText.str();
        err = errText.str();
        return status;
    }
    std::string Data(const std::string& name) const { return (folder.path() / name).string(); }
    // Makes the stored document of an earlier run look older than the cache time.
    void AgeStoredDocument(const std::string& dataDir) const {
        auto store = engine::SqlitePreferenceStore::Open(std::filesystem::path(dataDir) / "prefs.sqlite3");
        store->SetString("remote-config-cached-utc-ticks", "0");
        store->Save();
    }

    TempFolder folder;
    testing_support::ConfigServer server;
    std::string out, err;
};

TEST_F(ServicesCommandRun, SaysWhereTheValuesCameFromAndFailsWhenNothingWasFetched) {
    const struct {
        std::string url;
        int status;
        const char* from;
        const char* trucks;
        std::string complaint;
    } cases[] = {
        {server.Url("/good"), exit_code::Ok, "remote", "20", ""},
        {"", exit_code::Ok, "defaults", "15", ""},
        {server.Url("/broken"), exit_code::BadInput, "defaults", "15",
         "nothing was fetched from " + server.Url("/broken") +
             " (HTTP status 500); the values above are defaults"},
        {"http://127.0.0.1:1/config", exit_code::BadInput, "defaults", "15",
         "nothing was fetched from http://127.0.0.1:1/config (the request failed (Connection))"},
        {server.Url("/drip"), exit_code::BadInput, "defaults", "15", "(no complete answer within 1 s)"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Run(Data("run" + std::to_string(++run)), c.url), c.status) << err;
        EXPECT_NE(out.find(std::string("values from: ") + c.from + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("  MoneyBagTruckCount = ") + c.trucks + "\n"), std::string::npos)
            << out;
        if (c.complaint.empty())
            EXPECT_EQ(err.find("nothing was fetched"), std::string::npos) << err;
        else
            EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
    }
}

TEST_F(ServicesCommandRun, ValuesOfTheStoredDocumentAreCalledCached) {
    const std::string data = Data("player");
    const std::string url = server.Url("/flaky");
    ASSERT_EQ(Run(data, url), exit_code::Ok) << err;
    // Within the cache time the stored document answers without a request: nothing failed.
    server.failing = true;
    EXPECT_EQ(Run(data, url), exit_code::Ok) << err;
    EXPECT_NE(out.find("values from: cached\n"), std::string::npos) << out;
    EXPECT_EQ(server.flakyRequests, 1);
    // Past it the request fails: the stored values stand in, and the run says nothing was fetched.
    AgeStoredDocument(data);
    EXPECT_EQ(Run(data, url), exit_code::BadInput);
    EXPECT_NE(out.find("values from: cached\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  MoneyBagTruckCount = 20\n"), std::string::npos) << out;
    EXPECT_NE(err.find("(HTTP status 500); the values above are cached"), std::string::npos) << err;
}

TEST_F(ServicesCommandRun, WithoutADataFolderItRunsOnAThrowAwayOne) {
    const std::filesystem::path home = folder.path() / "home", scratch = folder.path() / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(scratch);
    const ScopedEnv xdg("XDG_DATA_HOME", (home / "share").string()), user("HOME", home.string()),
        temporary("TMPDIR", scratch.string());
    EXPECT_EQ(Run(std::nullopt, server.Url("/good")), exit_code::Ok) << err;
    EXPECT_NE(out.find("values from: remote\n"), std::string::npos) << out;
    EXPECT_NE(out.find("events: not kept"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the player's data folder was touched";
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the throw-away folder was left behind";
}

} // namespace
