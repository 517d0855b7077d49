/*
 * Keeps the session count, play time and login-day reports by reading and writing KilnCore's
 * counters and the engine's preference store; the class has no data members of its own.
 * RetentionDay depends on the text that StoreFirstLoginIfMissing saves, so on a first start the
 * store has to come before it. ReportRetention takes a day number such as RetentionDay returns,
 * and events leave through KilnCore's analytics manager.
 */
#include "services/core/session_tracker.h"

#include <algorithm>

#include "engine/core/charconv.h"
#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "services/core/kiln_core.h"

namespace Kiln::Core {
namespace {

std::optional<std::int64_t> ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // `ptr != end` refuses trailing characters: "12x" yields 12 but stops before the x, so nothing
    // is returned.
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

void SendEvent(Analytics::KilnAnalyticsEvent event) {
    KilnCore::AnalyticsManager().LogEvent(event);
}

} // namespace

bool SessionTracker::CountSession() {
    // Taken before the increment, which would make the count 1 and hide the first session.
    const bool first = KilnCore::SessionCount() == 0;
    KilnCore::SetSessionCount(KilnCore::SessionCount() + 1);
    return first;
}

void SessionTracker::StoreFirstLoginIfMissing() {
    auto& engine = engine::Engine::Current();
    if (engine.prefs().HasKey(FirstLoginKey)) return;
    engine::DateTime now = engine.clock().UtcNow();
    now.kind = engine::DateTimeKind::Utc;
    engine.prefs().SetString(FirstLoginKey, std::to_string(now.ToBinary()));
}

int SessionTracker::RetentionDay() const {
    auto& engine = engine::Engine::Current();
    const std::string stored = engine.prefs().GetString(FirstLoginKey, "");
    const std::optional<std::int64_t> packed = ParseInt64(stored);
    if (!packed) {
        engine.log().Info("[Kiln][Core] Can not parse the first login date: {0}", stored);
        return 0;
    }
    // Both sides drop the time of day before the subtraction, so a first login at 23:50 and a
    // start at 00:10 the next day give day 1, not 0.
    const engine::DateTime first = engine::DateTime::FromBinary(*packed).Date();
    const engine::DateTime today = engine.clock().UtcNow().Date();
    return static_cast<int>((today.ticks - first.ticks) / engine::DateTime::TicksPerDay);
}

void SessionTracker::ReportRetention(int day) {
    auto& engine = engine::Engine::Current();
    engine.log().Info("[Kiln][Core] Login at d{0}", day);
    for (int reported : retentionDaysToReport) {
        // Only an exact match is sent: a player who misses day 3 and returns on day 4 gets no
        // event for either.
        if (reported != day) continue;
        const std::string key = engine::Log::Format(RetentionReportedKeyFormat, day);
        if (engine.prefs().HasKey(key)) continue;
        engine.log().Info("[Kiln][Core] Reporting d{0} retention", day);
        SendEvent(Analytics::KilnAnalyticsEvent(engine::Log::Format("retention_{0}", day)));
        // This mark, "kiln-retention-d1-reported" for day 1, keeps further starts on the same day
        // from sending the event again.
        engine.prefs().SetInt(key, 1);
    }
}

void SessionTracker::LogNewSession() {
    SendEvent(Analytics::KilnAnalyticsEvent(
        "NewSession", 0.0f,
        {{"sessionCount", std::to_string(KilnCore::SessionCount())},
         {"sessionTime",
          engine::FormatInvariant(KilnCore::SavedSessionTime() + KilnCore::CurrentSessionTime())}}));
}

void SessionTracker::BankSessionPart(const std::string& eventName) {
    // A clock set backwards would make the part negative and eat earlier play time.
    const float part = std::max(0.0f, KilnCore::CurrentSessionTime());
    KilnCore::SetSavedSessionTime(KilnCore::SavedSessionTime() + part);
    // The part is ended only after its length was read and banked; the event below reports that
    // saved length.
    KilnCore::EndSessionPart();
    SendEvent(Analytics::KilnAnalyticsEvent(eventName, 0.0f,
                                            {{"sessionCount", std::to_string(KilnCore::SessionCount())},
                                             {"sessionTime", engine::FormatInvariant(part)},
                                             {"time", engine::FormatInvariant(KilnCore::TotalPlayTime())}}));
}

} // namespace Kiln::Core
