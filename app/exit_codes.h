#pragma once

// What every subcommand exits with, so a script can tell a mistyped command from a bad file.
namespace exit_code {
inline constexpr int Ok = 0;
// The command ran and could not finish: the game did not start, a file could not be written.
inline constexpr int Failed = 1;
// The command line is wrong: an unknown option, a value out of its range, a missing option.
inline constexpr int Usage = 2;
// A file or data given to the command can't be read or is malformed (a tape, the content, a fetch).
inline constexpr int BadInput = 3;

// The table as `--help` prints it.
inline constexpr const char* HelpText =
    "Exit codes:\n"
    "  0  done\n"
    "  1  the command failed: the game did not start, a file could not be written\n"
    "  2  wrong command line: an unknown option, a value out of range, a missing one\n"
    "  3  a file or data given can't be read or is malformed (a tape, the content)";
} // namespace exit_code
