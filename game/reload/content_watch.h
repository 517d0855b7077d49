#pragma once
#include <string>
#include <vector>

// Tells which files of the content folder changed on disk; the window's watcher (inotify, or polling where
// it is missing) stands behind it, a test's own list in tests.
class ContentWatch {
public:
    virtual ~ContentWatch() = default;
    // The files changed since the last call, relative to Resources/ with their extension
    // ("Levels/level1.json"); `now` is the engine's unscaled time, for a watcher that polls now and then.
    virtual std::vector<std::string> TakeChanges(double now) = 0;
};
