// Cost of logging analytics events through the fan-out to every shipped provider and its stand-in service.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "services/root/desktop_sdk_host.h"
#include "services/root/service_root.h"

namespace {

namespace fs = std::filesystem;

// The service layer as the game starts it, all providers ready; files in a scratch data folder.
struct RunningServices {
    fs::path dataDir =
        fs::temp_directory_path() / ("crateworks-analytics-bench-" + std::to_string(::getpid()));
    engine::Engine engine;
    Kiln::Core::DesktopSdkHost* host = nullptr;

    RunningServices() {
        engine.log().SetConsoleLevel(engine::LogLevel::Error);
        Kiln::Core::ServiceSettings settings;
        settings.dataDir = dataDir;
        settings.analyticsRotateBytes = 64 * 1024 * 1024;
        Kiln::Core::StartServiceRoot(settings);
        engine::HeadlessRunner(engine).Step(10);
        host = engine.FindObjectOfType<Kiln::Core::DesktopSdkHost>();
    }
    ~RunningServices() {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
};

const Kiln::Analytics::KilnAnalyticsEvent
    kEvent("UpgradePurchased", 0.0f, {{"upgrade-id", "dock_speed"}, {"level", "3"}, {"price", "1250"}});

// What one LogEvent costs the frame: translation for four services and buffering; the writes are left out
// (they happen at the flush interval, measured below).
void LogEventOnFrame(benchmark::State& state) {
    RunningServices services;
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    std::int64_t sinceFlush = 0;
    for (auto _ : state) {
        analytics.LogEvent(kEvent);
        if (++sinceFlush == 4096) {
            state.PauseTiming();
            services.host->Flush();
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Events per second through the fan-out with the batched file writes included.
void FanOutWithWrites(benchmark::State& state) {
    RunningServices services;
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    const auto batch = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            analytics.LogEvent(kEvent);
        services.host->Flush();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

} // namespace

BENCHMARK(LogEventOnFrame)->Name("Analytics/LogEvent_on_frame_4_providers");
BENCHMARK(FanOutWithWrites)->Name("Analytics/FanOut_with_batched_writes")->Arg(60)->Arg(1000);
