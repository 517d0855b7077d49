// A replay tape: reading never throws; a refusal names the file, a line of the text and the field; a tape
// that reads names a level the game has and a run that ends, holds its events in frame order within the
// run, and writes back to a text that reads to the same text.
#include <algorithm>
#include <exception>

#include "fuzz/fuzz_support.h"
#include "game/sim/input_tape.h"

namespace fuzz {

namespace {

constexpr std::string_view kTapeFile = "fuzz.tape";

// "fuzz.tape: line <n>: <field>..." with n a line of the text (or the one after it).
bool NamesFileLineAndField(const std::string& error, std::string_view text) {
    const std::string prefix = std::string(kTapeFile) + ": line ";
    if (!error.starts_with(prefix)) return false;
    std::size_t at = prefix.size();
    long line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line < 1'000'000'000)
        line = line * 10 + (error[at++] - '0');
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    return line >= 1 && line <= lines && error.compare(at, 2, ": ") == 0 && error.size() > at + 2;
}

} // namespace

int CheckInputTape(const std::uint8_t* data, std::size_t size) {
    const std::string input(Text(data, size));
    std::string error;
    std::optional<InputTape> tape;
    try {
        tape = InputTape::FromText(input, std::string(kTapeFile), error);
    } catch (const std::exception& thrown) {
        Require(false, std::string("reading a tape lets no exception out: ") + thrown.what(), input);
    }
    if (!tape) {
        Require(NamesFileLineAndField(error, input), "a refusal names the file, the line and the field",
                input);
        return 0;
    }
    Require(tape->level >= 1 && tape->level <= InputTape::LevelCount(),
            "a tape names one of the game's levels", input);
    Require(tape->frames >= 0 && tape->frames <= InputTape::MaxFrames, "a tape asks for a run that ends",
            input);
    Require(std::is_sorted(tape->events.begin(), tape->events.end(),
                           [](const TapeEvent& a, const TapeEvent& b) { return a.frame < b.frame; }),
            "events are in frame order", input);
    Require(tape->events.empty() ||
                (tape->events.front().frame >= 0 && tape->events.back().frame < tape->frames),
            "events lie within the run", input);
    const std::string text = tape->ToText();
    std::string again;
    const std::optional<InputTape> reread = InputTape::FromText(text, std::string(kTapeFile), again);
    Require(reread.has_value(), "a tape that read writes back readably: " + again, input);
    Require(reread->ToText() == text, "a tape writes back to the same text", input);
    Require(reread->events.size() == tape->events.size(), "every event is written back", input);
    return 0;
}

} // namespace fuzz
