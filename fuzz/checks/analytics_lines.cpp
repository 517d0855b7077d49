// An analytics file as `crateworks events` reads it: the JSON-lines reader and the line's description for
// printing. Nothing escapes; reading stops right after the last whole line and hands on or skips each
// non-empty one; reading on from there finds nothing until the unfinished line ends, and then that line.
#include <algorithm>
#include <exception>
#include <fstream>

#include "app/event_line.h"
#include "fuzz/fuzz_support.h"
#include "services/sdk/json_lines/json_lines_reader.h"

namespace fuzz {

namespace {

std::size_t NonEmptyLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may have no newline; min then turns npos into the text's size. "a\n\nb"
        // counts 2: the empty middle line has end equal to start.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end != start) ++lines;
        start = end + 1;
    }
    return lines;
}

void Append(const std::filesystem::path& file, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the reader sees the bytes at
    // once. Binary mode keeps byte offsets equal to those in the input.
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

int CheckAnalyticsLines(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Text(data, size);
    const std::filesystem::path file = ScratchFolder() / "events.jsonl";
    // Append adds to what is there, so lines of an earlier run would be counted too.
    std::filesystem::remove(file);
    Append(file, input);

    std::size_t handed = 0;
    std::size_t skipped = 0;
    const auto onLine = [&](const engine::json::Json& line) {
        ++handed;
        Require(line.is_object(), "only objects are handed on", input);
        std::optional<EventLine> event;
        try {
            event = DescribeEventLine(line);
        } catch (const std::exception& error) {
            Require(false, std::string("describing a line lets no exception out: ") + error.what(), input);
        }
        if (!event) return;
        const auto utc = line.find("utc");
        // A line without utc has to give 0.
        Require(utc == line.end() ? event->utc == 0 : event->utc == utc->get<std::int64_t>(),
                "an event sorts by its own time", input);
        Require(!event->text.empty(), "an event prints as a line", input);
    };
    std::uintmax_t end = 0;
    try {
        end = Kiln::Sdk::ReadJsonLines(file, 0, onLine, skipped);
    } catch (const std::exception& error) {
        Require(false, std::string("reading lets no exception out: ") + error.what(), input);
    }
    // For "a\nbc" this is 2, the offset just after the newline; without any newline it is 0.
    const std::size_t whole = input.rfind('\n') == std::string_view::npos ? 0 : input.rfind('\n') + 1;
    Require(end == whole, "reading stops right after the last whole line", input);
    Require(handed + skipped == NonEmptyLines(input.substr(0, whole)),
            "every whole non-empty line is handed on or skipped", input);

    const std::size_t before = handed + skipped;
    // The counters run on across reads, so ReadJsonLines has to add to skipped and not reset it.
    Require(Kiln::Sdk::ReadJsonLines(file, end, onLine, skipped) == end && handed + skipped == before,
            "reading on finds nothing before the unfinished line ends", input);
    Append(file, "\n");
    const std::size_t tail = NonEmptyLines(input.substr(whole));
    // The end is now the whole file, one byte longer than the input. "a\nbc" has a tail of 1; an
    // input that already ended in a newline gains only an empty line, so its tail is 0.
    Require(Kiln::Sdk::ReadJsonLines(file, end, onLine, skipped) == input.size() + 1 &&
                handed + skipped == before + tail,
            "an unfinished line is read once it ends", input);
    return 0;
}

} // namespace fuzz
