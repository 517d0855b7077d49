/*
 * Draws percent steps over one another with a carriage return, then ends the line.
 */
#include "app/sim/progress_bar.h"

#include <unistd.h>

ProgressBar::ProgressBar(std::FILE* stream) : stream_(stream), terminal_(::isatty(::fileno(stream)) != 0) {}

void ProgressBar::Show(std::int64_t done, std::int64_t total) {
    if (!terminal_ || total <= 0) return;
    // Rounds down: 1 of 3 gives 33%, which fills 13 of 40 cells.
    const int percent = static_cast<int>(done * 100 / total);
    // Skips redraws that would look the same.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    constexpr int kWidth = 40;
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < percent * kWidth / 100 ? '#' : '.';
    bar[kWidth] = '\0';
    std::fprintf(stream_, "\r[%s] %3d%%", bar, percent);
    std::fflush(stream_);
}

void ProgressBar::Finish() {
    if (!terminal_ || lastPercent_ < 0) return;
    std::fputc('\n', stream_);
    std::fflush(stream_);
}
