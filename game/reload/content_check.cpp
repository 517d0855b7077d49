/*
 * Runs the content validator over a folder through a reader built for that one call, and flattens
 * the resulting report into a plain list of problems.
 */
#include "game/reload/content_check.h"

#include "engine/resources/resources.h"

ContentReport CheckContentFolder(const std::string& contentDir, const ContentValidatorOptions& options,
                                 const std::vector<UnsavedText>& unsaved) {
    engine::Resources fresh(contentDir);
    // The overrides go in before validation, which reads through this same reader.
    for (const UnsavedText& text : unsaved)
        fresh.OverrideText(text.path, text.file, text.text);
    return ValidateContent(fresh, options);
}

std::vector<std::string> ContentProblems(const ContentReport& report, const std::string& file) {
    std::vector<std::string> problems;
    for (const FileReport& each : report.files)
        if (file.empty() || each.file == file)
            problems.insert(problems.end(), each.problems.begin(), each.problems.end());
    return problems;
}
