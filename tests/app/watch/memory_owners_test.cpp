#include <gtest/gtest.h>

#include "app/watch/memory_owners.h"

namespace {

constexpr const char* kProgram = "/opt/game/crateworks";

TEST(MemoryOwners, MappingsAreNamedByWhoMadeThem) {
    const struct {
        const char* path;
        const char* owner;
    } table[] = {
        {"", "heap and anonymous"},
        {"[heap]", "heap and anonymous"},
        {"[stack]", "stacks"},
        {"[vvar]", "kernel"},
        {kProgram, "crateworks"},
        {"/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", "GL driver: LLVM"},
        {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "GL driver: Mesa"},
        {"/usr/lib/x86_64-linux-gnu/libgallium-24.2.8.so", "GL driver: Mesa"},
        {"/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0.0.0", "GL driver: Mesa"},
        {"/usr/lib/x86_64-linux-gnu/libGL.so.1.7.0", "GL driver: Mesa"},
        {"/SYSV00000000 (deleted)", "GL driver: Mesa"},
        {"/usr/lib/x86_64-linux-gnu/libz3.so.4", "GL driver: LLVM"},
        {"/usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0.2600.5", "other libraries and files"},
        // Another program of the same name elsewhere is not this one.
        {"/usr/bin/crateworks", "other libraries and files"},
    };
    for (const auto& row : table)
        EXPECT_EQ(MemoryOwnerOf(row.path, kProgram), row.owner) << '"' << row.path << '"';
}

TEST(MemoryOwners, ResidentKilobytesAreSummedPerOwnerLargestFirst) {
    // Two heap mappings (one anonymous, its header without a path), the driver, the program; the detail lines
    // that are not "Rss:" (sizes, "Private_Dirty:", a path with a dash in it) count for nothing.
    const char* smaps = "55d0c0000000-55d0c0100000 r-xp 00000000 08:01 1234   /opt/game/crateworks\n"
                        "Size:               1024 kB\n"
                        "Rss:                 300 kB\n"
                        "Private_Dirty:        12 kB\n"
                        "55d0c1000000-55d0c2000000 rw-p 00000000 00:00 0      [heap]\n"
                        "Rss:                5000 kB\n"
                        "7f0000000000-7f0000800000 rw-p 00000000 00:00 0 \n"
                        "Rss:                2000 kB\n"
                        "7f1000000000-7f1004000000 r-xp 00000000 08:01 99     /usr/lib/libLLVM-15.so.1\n"
                        "Rss:               30000 kB\n"
                        "VmFlags: rd ex mr mw me sd\n";
    const std::vector<MemoryShare> shares = SplitMemoryByOwner(smaps, kProgram);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].owner, "GL driver: LLVM");
    EXPECT_EQ(shares[0].kilobytes, 30000);
    EXPECT_EQ(shares[1].owner, "heap and anonymous");
    EXPECT_EQ(shares[1].kilobytes, 7000);
    EXPECT_EQ(shares[2].owner, "crateworks");
    EXPECT_EQ(shares[2].kilobytes, 300);
}

TEST(MemoryOwners, ThisProcessReadsAPeakAtLeastItsResidentMemory) {
    const MemoryReading reading = ReadOwnMemory(true);
    EXPECT_GT(reading.residentKb, 0);
    EXPECT_GE(reading.peakKb, reading.residentKb);
    std::int64_t split = 0;
    for (const MemoryShare& share : reading.owners)
        split += share.kilobytes;
    // The mappings' sum is the resident memory, give or take what changed between the two reads.
    EXPECT_NEAR(static_cast<double>(split), static_cast<double>(reading.residentKb),
                reading.residentKb * 0.2);
}

} // namespace
