/*
 * Sends finished lines to stderr and to the registered sinks, and provides a capture object that
 * records them. The console threshold applies only to stderr, so sinks also receive lines below
 * it.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

Log::Log() {
    // Anything but the exact text "info", or no variable at all, leaves the threshold at Warning.
    const char* env = std::getenv("CRATEWORKS_LOG");
    consoleLevel_ = env && std::strcmp(env, "info") == 0 ? LogLevel::Info : LogLevel::Warning;
}

void Log::Write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    if (level >= consoleLevel_) {
        // Indexed by the enum's value, so the order must match LogLevel.
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], line.text.c_str());
    }
    auto sinks = sinks_; // a sink may remove itself
    for (auto& [id, sink] : sinks)
        sink(line);
}

int Log::AddSink(Sink sink) {
    // Ids only count up, so a stale id cannot match a newer sink.
    sinks_.emplace_back(nextSinkId_, std::move(sink));
    return nextSinkId_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

// The sink captures this, so the capture must stay at its address and must not outlive the log.
LogCapture::LogCapture(Log& log) : log_(log) {
    id_ = log_.AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    log_.RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
