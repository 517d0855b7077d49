/*
 * Works out where the process's resident memory sits by reading Linux's /proc. MemoryOwnerTally
 * takes smaps text line by line: a mapping's header sets the current owner, and the Rss line after
 * it adds to that owner's total, so lines must come in their original order. ReadOwnMemory streams
 * the process's own mappings through it, while SplitMemoryByOwner feeds it text already in memory.
 */
#include "app/watch/memory_owners.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool PathHas(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The kilobytes of a "Name:   1234 kB" line of /proc/self/status.
std::int64_t StatusKilobytes(const std::string& status, std::string_view name) {
    // The colon is part of the search, and the + 1 steps over it. strtoll skips the padding and
    // stops at the unit, so "VmRSS:   1234 kB" gives 1234; a missing name gives 0.
    const auto at = status.find(std::string(name) + ":");
    if (at == std::string::npos) return 0;
    return std::strtoll(status.c_str() + at + name.size() + 1, nullptr, 10);
}

// A mapping's header line: "start-end perms offset dev inode [path]"; the path is the sixth field.
std::string_view MappingPath(std::string_view line) {
    // Each round jumps over one field and the spaces after it, so five rounds end at the path.
    // Taking the rest of the line keeps a path with spaces whole. Anonymous mappings run out of
    // fields and give an empty view.
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) return {};
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return {};
    }
    return line.substr(at);
}

bool IsMappingHeader(std::string_view line) {
    // Header lines start with the address range; the detail lines with a capitalised "Name:".
    const auto dash = line.find('-');
    return dash != std::string_view::npos && dash > 0 &&
           std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(dash),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

// The first match wins, so the order counts: [heap] and [stack] must come before the general
// bracket test, which leaves names like [vdso] to the kernel.
std::string MemoryOwnerOf(std::string_view path, std::string_view program) {
    if (path.empty()) return "heap and anonymous";
    if (path == "[heap]") return "heap and anonymous";
    if (path == "[stack]") return "stacks";
    if (!program.empty() && path == program) return "crateworks";
    // LLVM compiles the software rasteriser's shaders; z3 comes with it.
    if (PathHas(path, "libLLVM") || PathHas(path, "libz3")) return "GL driver: LLVM";
    // The driver, GL's dispatch libraries, its shader cache and the shared images it shows frames with.
    constexpr std::array<std::string_view, 10> kMesa = {"libgallium",    "_dri.so", "/dri/",  "mesa",
                                                        "libglapi",      "libEGL",  "libGL.", "libGLX",
                                                        "libGLdispatch", "/SYSV"};
    if (std::any_of(kMesa.begin(), kMesa.end(), [&](std::string_view part) { return PathHas(path, part); }))
        return "GL driver: Mesa";
    if (path.front() == '[') return "kernel";
    return "other libraries and files";
}

void MemoryOwnerTally::AddLine(std::string_view line) {
    if (line.rfind("Rss:", 0) == 0) {
        // An Rss line before any header has no owner to go to.
        if (owner_.empty()) return;
        // Copied into a string because strtoll needs a terminating null, which a view does not
        // promise.
        const std::int64_t kilobytes = std::strtoll(std::string(line.substr(4)).c_str(), nullptr, 10);
        auto it = std::find_if(totals_.begin(), totals_.end(),
                               [&](const MemoryShare& s) { return s.owner == owner_; });
        if (it == totals_.end()) it = totals_.insert(totals_.end(), MemoryShare{owner_, 0});
        it->kilobytes += kilobytes;
    } else if (IsMappingHeader(line)) {
        owner_ = MemoryOwnerOf(MappingPath(line), program_);
    }
}

std::vector<MemoryShare> MemoryOwnerTally::Shares() const {
    std::vector<MemoryShare> shares = totals_;
    // Sorts a copy, so lines can still be added afterwards; owners of equal size stay in the order
    // they were first seen.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const MemoryShare& a, const MemoryShare& b) { return a.kilobytes > b.kilobytes; });
    return shares;
}

std::vector<MemoryShare> SplitMemoryByOwner(std::string_view smaps, std::string_view program) {
    MemoryOwnerTally tally{std::string(program)};
    while (!smaps.empty()) {
        const auto end = smaps.find('\n');
        tally.AddLine(smaps.substr(0, end));
        // A last line without a newline is still tallied, then the empty view ends the loop.
        smaps = end == std::string_view::npos ? std::string_view{} : smaps.substr(end + 1);
    }
    return tally.Shares();
}

MemoryReading ReadOwnMemory(bool byOwner) {
    MemoryReading reading;
    std::string status;
    {
        std::ifstream in("/proc/self/status");
        std::ostringstream text;
        text << in.rdbuf();
        status = text.str();
    }
    reading.peakKb = StatusKilobytes(status, "VmHWM");
    reading.residentKb = StatusKilobytes(status, "VmRSS");
    const struct mallinfo2 heap = mallinfo2();
    // Adds the bytes in use in malloc's arenas to those of blocks it mapped separately, then turns
    // them into kilobytes.
    reading.heapInUseKb = static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
    if (byOwner) {
        std::error_code ec;
        // If the link can't be read the path is empty, and the program's own mappings fall under
        // another owner.
        const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        MemoryOwnerTally tally(program);
        std::ifstream smaps("/proc/self/smaps");
        for (std::string line; std::getline(smaps, line);)
            tally.AddLine(line);
        reading.owners = tally.Shares();
    }
    return reading;
}
