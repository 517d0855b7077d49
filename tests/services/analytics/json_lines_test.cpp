/*
 * Checks JSON lines written to disk by building them into a file's buffer, flushing, and reading
 * them back through the same library. Lines travel from a builder to the buffer, then to the
 * current file or, after rotation, its older generation, and ReadAll joins the generations again.
 * Real files in a temporary folder let the tests stage a torn write, a size limit and an unusable
 * path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/prefs/temp_folder.h"
#include "services/sdk/json_lines/json_line_builder.h"
#include "services/sdk/json_lines/json_lines_file.h"
#include "services/sdk/json_lines/json_lines_reader.h"

using engine::json::Json;
using Kiln::Sdk::JsonLineBuilder;
using Kiln::Sdk::JsonLinesFile;

namespace {

// The order of the result is the order in which the generations are listed, which the rotation
// test relies on. The caller must initialise `skipped`, as it is passed on without being reset.
std::vector<Json> ReadAll(const std::filesystem::path& file, std::size_t& skipped) {
    std::vector<Json> lines;
    for (const auto& f : Kiln::Sdk::JsonLinesGenerations(file))
        Kiln::Sdk::ReadJsonLines(
            f, 0, [&](const Json& line) { lines.push_back(line); }, skipped);
    return lines;
}

void Append(JsonLinesFile& file, const std::string& name, const std::string& value) {
    JsonLineBuilder(file.Buffer()).Text("name", name).Text("value", value).End();
}

TEST(JsonLines, AnyTextReadsBackExactlyOrWithReplacementsForBrokenUtf8) {
    // The explicit length 12 keeps the text beyond its embedded NUL. In the broken case the lone
    // lead byte and the stray byte become one replacement each, while the three surrogate bytes
    // become three.
    const struct {
        std::string written;
        std::string read;
    } cases[] = {
        {"plain", "plain"},
        {"quote \" backslash \\ newline \n tab \t", "quote \" backslash \\ newline \n tab \t"},
        {std::string("nul \0 bell \x07", 12), std::string("nul \0 bell \x07", 12)},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6"},
        {"bad \xC3 lead, \xFF byte, \xED\xA0\x80 surrogate",
         "bad \xEF\xBF\xBD lead, \xEF\xBF\xBD byte, "
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD surrogate"},
    };
    for (const auto& c : cases) {
        std::string line;
        JsonLineBuilder(line).Text("v", c.written).End();
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1); // one line, whatever the text held
        EXPECT_EQ(Json::parse(line)["v"].get<std::string>(), c.read);
    }
}

TEST(JsonLines, ATornLastLineIsClosedOffAndSkippedByReaders) {
    TempFolder folder;
    const auto path = folder.path() / "firebase.jsonl";
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"name\":\"whole\"}\n{\"name\":\"tor"; // the process died mid-write
    }
    std::size_t skipped = 0;
    EXPECT_EQ(ReadAll(path, skipped).size(), 1u); // the torn line is still unfinished: left alone
    EXPECT_EQ(skipped, 0u);
    {
        // The limit of 1048576 bytes keeps rotation out of this test.
        JsonLinesFile file(path, 1 << 20);
        Append(file, "after", "crash");
        file.Flush();
    }
    const auto lines = ReadAll(path, skipped);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "whole");
    EXPECT_EQ(lines[1]["name"], "after");
    // Closing off the torn text makes it a complete line that does not parse, so it now counts as
    // skipped.
    EXPECT_EQ(skipped, 1u);
}

TEST(JsonLines, FilesRotateBySizeKeepingOneOlderGeneration) {
    TempFolder folder;
    const auto path = folder.path() / "facebook.jsonl";
    // Written without spaces, a line here takes 29 or 30 bytes, so twenty need about 590 and must
    // rotate more than once.
    JsonLinesFile file(path, 200);
    for (int i = 0; i < 20; ++i) {
        Append(file, "event", std::to_string(i));
        file.Flush();
    }
    EXPECT_LE(std::filesystem::file_size(path), 200u);
    EXPECT_TRUE(std::filesystem::exists(JsonLinesFile::RotatedPath(path)));
    std::size_t skipped = 0;
    const auto lines = ReadAll(path, skipped);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["value"], "19");
    for (std::size_t i = 1; i < lines.size(); ++i) // oldest first, no gaps
        EXPECT_EQ(std::stoi(lines[i]["value"].get<std::string>()),
                  std::stoi(lines[i - 1]["value"].get<std::string>()) + 1);
}

TEST(JsonLines, AFolderThatCannotBeWrittenDropsLinesWithOneMessage) {
    TempFolder folder;
    engine::Engine engine;
    engine::LogCapture log(engine.log());
    std::ofstream(folder.path() / "blocker") << "a file where the folder should be";
    // The parent of this path is a regular file, so the log file cannot be opened.
    JsonLinesFile file(folder.path() / "blocker" / "adjust.jsonl", 1 << 20);
    for (int i = 0; i < 3; ++i) {
        Append(file, "e", "v");
        file.Flush();
        // A failed flush still empties the buffer, so undeliverable lines do not pile up in
        // memory.
        EXPECT_TRUE(file.Buffer().empty());
    }
    EXPECT_EQ(log.Count("[ANALYTICS] Could not open"), 1u);
}

} // namespace
