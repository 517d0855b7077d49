#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines use fmt's "{0}" placeholders; sinks receive finished lines.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    Log();
    template <class... Args>
    void Info(std::string_view format, Args&&... args) {
        if (Wanted(LogLevel::Info)) Write(LogLevel::Info, Format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warning(std::string_view format, Args&&... args) {
        if (Wanted(LogLevel::Warning)) Write(LogLevel::Warning, Format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Error(std::string_view format, Args&&... args) {
        if (Wanted(LogLevel::Error)) Write(LogLevel::Error, Format(format, std::forward<Args>(args)...));
    }
    void Write(LogLevel level, std::string text);

    // The console sink prints warnings and errors; CRATEWORKS_LOG=info prints everything.
    void SetConsoleLevel(LogLevel minimum) { consoleLevel_ = minimum; }
    // False when no one would see a line of this level, so it need not even be formatted.
    bool Wanted(LogLevel level) const { return level >= consoleLevel_ || !sinks_.empty(); }
    int AddSink(Sink sink);
    void RemoveSink(int id);

    template <class... Args>
    static std::string Format(std::string_view format, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            return std::string(format);
        else {
            try {
                return fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
            } catch (const fmt::format_error&) {
                return std::string(format); // a malformed format string is logged as it stands
            }
        }
    }

private:
    LogLevel consoleLevel_;
    int nextSinkId_ = 1;
    std::vector<std::pair<int, Sink>> sinks_;
};

// Records every line while alive; tests assert on what was logged.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

} // namespace engine
