#pragma once
#include <array>
#include <optional>
#include <string>

namespace Kiln::Core {

// Sessions, play time and retention days, kept in the preference store. Session parts are timed on the
// local clock, login days on the UTC clock (date parts only).
class SessionTracker {
public:
    static constexpr const char* FirstLoginKey = "kiln-first-login";
    static constexpr const char* RetentionReportedKeyFormat = "kiln-retention-d{0}-reported";
    static constexpr std::array<int, 4> retentionDaysToReport = {0, 1, 3, 7};

    // Counts the session that starts now; true when it is the installation's first.
    bool CountSession();
    // Stores the first start's UTC time, packed, unless an earlier start stored it.
    void StoreFirstLoginIfMissing();
    // Whole days from the first login's date to today's date (UTC); 0, logged, when the stored text is bad.
    int RetentionDay() const;
    // Logs the login day and sends each retention day's event the first time that day is reached.
    void ReportRetention(int day);
    // "NewSession" with the session count and the play time banked so far.
    void LogNewSession();
    // Banks the running session part and reports it under `eventName` ("SessionTime", "SessionTimeQuit").
    // A part is banked once: pausing again before a resume adds nothing.
    void BankSessionPart(const std::string& eventName);
};

} // namespace Kiln::Core
