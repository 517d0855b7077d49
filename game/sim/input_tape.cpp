#include "game/sim/input_tape.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/charconv.h"
#include "game/state/game_manager_settings.h"

namespace {
using Kind = engine::Input::EventKind;

constexpr Kind kKinds[] = {Kind::Press, Kind::Move, Kind::Release, Kind::Hover, Kind::KeyDown, Kind::KeyUp};

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Press:
        return "press";
    case Kind::Move:
        return "move";
    case Kind::Release:
        return "release";
    case Kind::Hover:
        return "hover";
    case Kind::KeyDown:
        return "keydown";
    case Kind::KeyUp:
        return "keyup";
    }
    return "?";
}

std::optional<Kind> KindFromName(const std::string& name) {
    for (Kind kind : kKinds)
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Points are written with the shortest text that reads back to the same float.
bool ParsePoint(const std::string& x, const std::string& y, glm::vec2& out) {
    return ParseNumber(x, out.x) && ParseNumber(y, out.y) && std::isfinite(out.x) && std::isfinite(out.y);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string EventText(const TapeEvent& t) {
    const auto& e = t.event;
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return fmt::format("{} {} {}", t.frame, KindName(e.kind), static_cast<int>(e.key));
    case Kind::Hover:
        return fmt::format("{} hover {} {}", t.frame, e.position.x, e.position.y);
    case Kind::Release:
        if (!e.hasPosition) return fmt::format("{} release {}", t.frame, e.finger);
        break;
    default:
        break;
    }
    return fmt::format("{} {} {} {} {}", t.frame, KindName(e.kind), e.finger, e.position.x, e.position.y);
}

// The fields after the frame and the kind; false when they don't fit the kind.
bool ParseFields(const std::vector<std::string>& w, engine::Input::InputEvent& e) {
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        int key = -1;
        if (w.size() != 3 || !ParseNumber(w[2], key) || key < 0 ||
            key >= static_cast<int>(engine::Key::Count))
            return false;
        e.key = static_cast<engine::Key>(key);
        return true;
    }
    case Kind::Hover:
        e.finger = -1;
        return w.size() == 4 && ParsePoint(w[2], w[3], e.position);
    case Kind::Release:
        if (w.size() == 3) {
            e.hasPosition = false;
            return ParseNumber(w[2], e.finger) && e.finger >= 0;
        }
        [[fallthrough]];
    default:
        return w.size() == 5 && ParseNumber(w[2], e.finger) && e.finger >= 0 &&
               ParsePoint(w[3], w[4], e.position);
    }
}
} // namespace

int InputTape::LevelCount() {
    return static_cast<int>(GameManagerSettings{}.levelDataNames.size());
}

std::string InputTape::ToText() const {
    std::string out = fmt::format("{} {} level {} seed {} frames {}\n", Magic, Version, level, seed, frames);
    for (const TapeEvent& t : events)
        out += EventText(t) + '\n';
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
    if (!ParseNumber(header[3], tape.level) || tape.level < 1 || tape.level > LevelCount())
        return fail(1, fmt::format("level: \"{}\" is not one of the game's levels, 1 to {}", header[3],
                                   LevelCount()));
    if (!ParseNumber(header[5], tape.seed))
        return fail(1, fmt::format("seed: \"{}\" is not a number", header[5]));
    if (!ParseNumber(header[7], tape.frames) || tape.frames < 0 || tape.frames > MaxFrames)
        return fail(1, fmt::format("frames: \"{}\" is not a frame count from 0 to {} ({})", header[7],
                                   MaxFrames, MaxFramesInWords));

    int lineNo = 1;
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto w = Words(line);
        if (w.empty()) continue;
        TapeEvent t;
        if (w.size() < 2 || !ParseNumber(w[0], t.frame) || t.frame < lastFrame || t.frame >= tape.frames)
            return fail(lineNo, "frame: expected a frame number, in order, within the run");
        const auto kind = KindFromName(w[1]);
        if (!kind)
            return fail(
                lineNo,
                fmt::format("event: \"{}\" is not press, move, release, hover, keydown or keyup", w[1]));
        t.event.kind = *kind;
        if (!ParseFields(w, t.event))
            return fail(lineNo,
                        fmt::format("{}: expected {}", w[1],
                                    *kind == Kind::KeyDown || *kind == Kind::KeyUp ? "a key number"
                                    : *kind == Kind::Hover                         ? "a screen point x y"
                                                           : "a finger index and a screen point x y"));
        lastFrame = t.frame;
        tape.events.push_back(t);
    }
    return tape;
}
