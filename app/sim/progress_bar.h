#pragma once
#include <cstdint>
#include <cstdio>

// A one-line progress bar redrawn in place on a terminal; silent when the stream is not a terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::FILE* stream);
    void Show(std::int64_t done, std::int64_t total);
    void Finish();

private:
    std::FILE* stream_;
    bool terminal_;
    int lastPercent_ = -1;
};
