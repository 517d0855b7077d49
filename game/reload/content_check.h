#pragma once
#include <string>
#include <vector>

#include "game/content/content_validator.h"

// A text not yet saved that stands for its file in a check: resource path ("Levels/level1") and file
// name relative to Resources/ ("Levels/level1.json").
struct UnsavedText {
    std::string path;
    std::string file;
    std::string text;
};

// Checks the content folder as `crateworks validate` does, on a reader of its own (the game's keeps the
// texts it has until a check has passed), with the unsaved texts in place of their files.
ContentReport CheckContentFolder(const std::string& contentDir, const ContentValidatorOptions& options,
                                 const std::vector<UnsavedText>& unsaved = {});
// Every problem of the report, or only those of one file (its resource path) when `file` is given; each
// names its file and field.
std::vector<std::string> ContentProblems(const ContentReport& report, const std::string& file = {});
