#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a process's resident memory sits, read from Linux's /proc: the peak and the present, and the
// resident kilobytes of its mappings grouped by who made them (the GL driver's libraries, the program, the
// malloc heap and anonymous mappings, ...).
struct MemoryShare {
    std::string owner;
    std::int64_t kilobytes = 0;
};

struct MemoryReading {
    std::int64_t peakKb = 0;         // VmHWM: the most resident the process has been
    std::int64_t residentKb = 0;     // VmRSS
    std::int64_t heapInUseKb = 0;    // what malloc has handed out and not had back
    std::vector<MemoryShare> owners; // largest first; empty unless asked for
};

// The owner of one mapping of /proc/PID/smaps by its path ("" for anonymous memory); `program` is the
// executable's own path.
std::string MemoryOwnerOf(std::string_view mappingPath, std::string_view program);
// Sums the resident kilobytes ("Rss:") of the mappings of smaps text, fed a line at a time (so reading a
// process's own thousands of mappings does not itself hold megabytes), by owner.
class MemoryOwnerTally {
public:
    explicit MemoryOwnerTally(std::string program) : program_(std::move(program)) {}
    void AddLine(std::string_view line);
    // Largest first.
    std::vector<MemoryShare> Shares() const;

private:
    std::string program_;
    std::string owner_; // of the mapping whose lines come now
    std::vector<MemoryShare> totals_;
};
// The tally of whole smaps text.
std::vector<MemoryShare> SplitMemoryByOwner(std::string_view smaps, std::string_view program);
// This process now; the owner split too when `byOwner` (it reads every mapping, a few milliseconds).
MemoryReading ReadOwnMemory(bool byOwner);
