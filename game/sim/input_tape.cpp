#include "game/sim/input_tape.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/input/input.h"

namespace {
const char* KindName(PlayerActionKind kind) {
    switch (kind) {
    case PlayerActionKind::Press:
        return "press";
    case PlayerActionKind::Move:
        return "move";
    case PlayerActionKind::Release:
        return "release";
    case PlayerActionKind::BuyDockLevel:
        return "buy";
    }
    return "?";
}

std::optional<PlayerActionKind> KindFromName(const std::string& name) {
    for (auto kind : {PlayerActionKind::Press, PlayerActionKind::Move, PlayerActionKind::Release,
                      PlayerActionKind::BuyDockLevel})
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    // Written with the shortest text that reads back to the same float.
    return ParseNumber(text, out) && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}
} // namespace

std::string InputTape::ToText() const {
    std::string out = fmt::format("{} {} level {} seed {} frames {}\n", Magic, Version, level, seed, frames);
    for (const PlayerAction& a : actions) {
        if (a.kind == PlayerActionKind::BuyDockLevel)
            out += fmt::format("{} buy {}\n", a.frame, a.dock);
        else
            out +=
                fmt::format("{} {} {} {} {}\n", a.frame, KindName(a.kind), a.finger, a.screen.x, a.screen.y);
    }
    return out;
}

std::optional<InputTape> InputTape::FromText(const std::string& text, const std::string& fileName,
                                             std::string& error) {
    std::istringstream in(text);
    std::string line;
    InputTape tape;
    const auto fail = [&](int lineNo, const std::string& what) {
        error = fmt::format("{}: line {}: {}", fileName, lineNo, what);
        return std::nullopt;
    };
    if (!std::getline(in, line)) return fail(1, "empty file, expected the header \"crateworks-input\"");
    const auto header = Words(line);
    if (header.size() != 8 || header[0] != Magic || header[2] != "level" || header[4] != "seed" ||
        header[6] != "frames")
        return fail(1, "header: expected \"crateworks-input 1 level <n> seed <s> frames <f>\"");
    int version = 0;
    if (!ParseNumber(header[1], version) || version != Version)
        return fail(1, fmt::format("version: \"{}\" is not {}", header[1], Version));
    if (!ParseNumber(header[3], tape.level) || tape.level < 1)
        return fail(1, fmt::format("level: \"{}\" is not a level number from 1", header[3]));
    if (!ParseNumber(header[5], tape.seed))
        return fail(1, fmt::format("seed: \"{}\" is not a number", header[5]));
    if (!ParseNumber(header[7], tape.frames) || tape.frames < 0)
        return fail(1, fmt::format("frames: \"{}\" is not a frame count", header[7]));

    int lineNo = 1;
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto w = Words(line);
        if (w.empty()) continue;
        PlayerAction action;
        if (w.size() < 2 || !ParseNumber(w[0], action.frame) || action.frame < lastFrame ||
            action.frame > tape.frames)
            return fail(lineNo, "frame: expected a frame number, in order, within the run");
        const auto kind = KindFromName(w[1]);
        if (!kind)
            return fail(lineNo, fmt::format("action: \"{}\" is not press, move, release or buy", w[1]));
        action.kind = *kind;
        if (action.kind == PlayerActionKind::BuyDockLevel) {
            if (w.size() != 3 || !ParseNumber(w[2], action.dock) || action.dock < 0)
                return fail(lineNo, "dock: expected one dock index");
        } else if (w.size() != 5 || !ParseNumber(w[2], action.finger) || action.finger < 0 ||
                   !ParseFloat(w[3], action.screen.x) || !ParseFloat(w[4], action.screen.y)) {
            return fail(lineNo, "finger, x, y: expected a finger index and a screen point");
        }
        lastFrame = action.frame;
        tape.actions.push_back(action);
    }
    return tape;
}

void QueueFingerAction(engine::Input& input, const PlayerAction& action) {
    switch (action.kind) {
    case PlayerActionKind::Press:
        input.PressFinger(action.finger, action.screen);
        break;
    case PlayerActionKind::Move:
        input.MoveFinger(action.finger, action.screen);
        break;
    case PlayerActionKind::Release:
        input.ReleaseFinger(action.finger, action.screen);
        break;
    case PlayerActionKind::BuyDockLevel:
        break;
    }
}
