#pragma once
#include <gtest/gtest.h>

#include "services/core/kiln_core.h"
#include "services/root/desktop_sdk_host.h"
#include "services/root/service_root.h"
#include "services/sdk/json_lines/json_lines_reader.h"
#include "services/testing/service_fixture.h"

namespace testing_support {

// The shipped modules and providers, started on a data folder of the test's own.
class AnalyticsFixture : public ::testing::Test, public ServiceFixture {
protected:
    void Start(Kiln::Core::ServiceSettings settings = {}, bool shipped = true) {
        engine = MakeEngine(shipped);
        // Attached before the root starts, so messages from the start itself are captured.
        log = std::make_unique<engine::LogCapture>(engine->log());
        // Replaces any data folder the caller set, which keeps the files inside the test's own
        // folder.
        settings.dataDir = data();
        core = Kiln::Core::StartServiceRoot(settings);
    }
    bool StepUntilAllModulesFinished() {
        return engine::HeadlessRunner(*engine).StepUntil(
            [&] { return log->Contains("[KILN] All modules are initialized."); }, 600);
    }
    // Every line the named stand-in service wrote, oldest first.
    std::vector<engine::json::Json> Lines(const std::string& service, const std::string& kind = "") {
        // Lines are buffered in memory, so without this flush recent events would be missing.
        engine->FindObjectOfType<Kiln::Core::DesktopSdkHost>()->Flush();
        std::vector<engine::json::Json> lines;
        std::size_t skipped = 0;
        for (const auto& file : Kiln::Sdk::JsonLinesGenerations(data() / "analytics" / (service + ".jsonl")))
            Kiln::Sdk::ReadJsonLines(
                file, 0,
                [&](const engine::json::Json& line) {
                    // An empty kind takes all lines.
                    if (kind.empty() || line["kind"] == kind) lines.push_back(line);
                },
                skipped);
        // A line that can't be read fails the test instead of quietly shortening the result.
        EXPECT_EQ(skipped, 0u);
        return lines;
    }
    static void Log(const std::string& id, Kiln::Analytics::KilnAnalyticsEvent::ParameterList parameters = {},
                    float value = 0.0f) {
        // An event without parameters is built by the constructor that takes no list.
        if (parameters.empty())
            Kiln::Core::KilnCore::AnalyticsManager().LogEvent(Kiln::Analytics::KilnAnalyticsEvent(id, value));
        else
            Kiln::Core::KilnCore::AnalyticsManager().LogEvent(
                Kiln::Analytics::KilnAnalyticsEvent(id, value, std::move(parameters)));
    }

    // Declared before log, so the capture is destroyed while the engine's log still exists.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    // Borrowed from StartServiceRoot; the fixture does not delete it.
    Kiln::Core::KilnCore* core = nullptr;
};

} // namespace testing_support
