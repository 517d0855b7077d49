/*
 * Checks the order in which the data folder is chosen: an explicit override, then XDG_DATA_HOME,
 * then HOME. Each case sets both variables through ScopedEnv, calls DataDirectory and compares the
 * path, which must exist as a folder afterwards. Environment variables belong to the whole
 * process, so ScopedEnv puts them back at the end of each pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/data_dir.h"
#include "temp_folder.h"

namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string at once, because the setenv or unsetenv below may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the test passes literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, OverrideThenXdgThenHomeAndTheFolderIsCreated) {
    TempFolder folder;
    const std::string root = folder.path().string();
    struct Case {
        const char* what;
        std::optional<std::string> overrideDir, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", root + "/custom", root + "/xdg", root + "/home", root + "/custom"},
        {"empty override is no override", "", root + "/xdg", root + "/home", root + "/xdg/crateworks"},
        {"xdg data home", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/crateworks"},
        {"empty xdg", std::nullopt, "", root + "/home", root + "/home/.local/share/crateworks"},
        {"relative xdg is ignored", std::nullopt, "relative", root + "/home",
         root + "/home/.local/share/crateworks"},
        {"no xdg", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/crateworks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both guards live until the end of the pass, so the variables still hold while
        // DataDirectory reads them.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        const std::filesystem::path dir = engine::DataDirectory(c.overrideDir);
        EXPECT_EQ(dir, std::filesystem::path(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(engine::PreferenceFilePath(dir), dir / "prefs.sqlite3");
    }
}

} // namespace
