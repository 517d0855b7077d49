/*
 * Writes a recorded run's input as lines of text, reads it back, and words the differences between
 * a tape's settings and a run's. ToText puts out a header, a content line when settings are
 * present, then one line per event through EventText. FromText walks the same layout in order,
 * splits lines into words and hands an event's fields to ParseFields; the first line that doesn't
 * fit ends the read with an error. EventText and ParseFields hold the two sides of one field
 * layout, so they have to change together.
 */
#include "game/sim/input_tape.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/charconv.h"
#include "game/state/game_manager_settings.h"

namespace {
using Kind = engine::Input::EventKind;

// The kinds a tape line can name. KindFromName searches this list by KindName, so a new kind needs
// an entry here and a case there, or its lines are refused on reading.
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
    // The number has to use up the whole word: "12x" stops at the x and is refused, as are an
    // empty word and a value too large for T.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Points are written with the shortest text that reads back to the same float.
bool ParsePoint(const std::string& x, const std::string& y, glm::vec2& out) {
    // from_chars also accepts words such as "inf" and "nan"; the finite checks keep those out of a
    // point.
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
        // A key is stored as its number in engine::Key, so reordering that enum changes what
        // existing tapes mean.
        return fmt::format("{} {} {}", t.frame, KindName(e.kind), static_cast<int>(e.key));
    case Kind::Hover:
        return fmt::format("{} hover {} {}", t.frame, e.position.x, e.position.y);
    case Kind::Release:
        // Without a position a release has three words, and that count alone tells ParseFields so.
        // With one it takes the five-word form below.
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
        // The range is checked on the int, before the cast, so a number outside the enum never
        // reaches e.key.
        if (w.size() != 3 || !ParseNumber(w[2], key) || key < 0 ||
            key >= static_cast<int>(engine::Key::Count))
            return false;
        e.key = static_cast<engine::Key>(key);
        return true;
    }
    case Kind::Hover:
        // A hover line has no finger field, so the finger is set to -1, a value the other pointer
        // kinds refuse.
        e.finger = -1;
        return w.size() == 4 && ParsePoint(w[2], w[3], e.position);
    case Kind::Release:
        if (w.size() == 3) {
            e.hasPosition = false;
            return ParseNumber(w[2], e.finger) && e.finger >= 0;
        }
        // A release that isn't three words long must carry a finger and a point, like a press or a
        // move.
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
    std::string out;
    if (settings) {
        // The content line is written even when the folder is empty, as the bare word "content",
        // because FromText expects it as the second line of a version 2 tape.
        out = fmt::format("{} {} level {} seed {} frames {} ads {}\ncontent{}{}\n", Magic, Version, level,
                          seed, frames, settings->ads ? "on" : "off", settings->content.empty() ? "" : " ",
                          settings->content);
    } else {
        out = fmt::format("{} 1 level {} seed {} frames {}\n", Magic, level, seed, frames);
    }
    for (const TapeEvent& t : events)
        out += EventText(t) + '\n';
    return out;
}

std::string TapeSettingsMismatch(const std::optional<TapeSettings>& recorded, const TapeSettings& run) {
    if (!recorded) return {};
    std::string out;
    const auto folder = [](const std::string& content) {
        return content.empty() ? std::string("the shipped content") : "content folder " + content;
    };
    if (recorded->ads != run.ads)
        out = recorded->ads ? "it was recorded with --ads, this run has no --ads"
                            : "it was recorded without --ads, this run has --ads";
    if (recorded->content != run.content)
        out += (out.empty() ? "" : "; ") + std::string("it was recorded on ") + folder(recorded->content) +
               ", this run plays " + folder(run.content);
    return out;
}

std::optional<InputTape> InputTape::FromText(const std::string& text, const std::string& fileName,
                                             std::string& error) {
    std::istringstream in(text);
    std::string line;
    InputTape tape;
    // Sets the message and gives back an empty optional, so a check reports and leaves in one
    // return. A successful read doesn't touch `error`.
    const auto fail = [&](int lineNo, const std::string& what) {
        error = fmt::format("{}: line {}: {}", fileName, lineNo, what);
        return std::nullopt;
    };
    if (!std::getline(in, line)) return fail(1, "empty file, expected the header \"crateworks-input\"");
    const auto header = Words(line);
    int version = 0;
    // Tested before the header's shape, so a tape marked version 3 gets a message about its
    // version. A wrong first word leaves version at 0 and fails the header check instead.
    if (header.size() >= 2 && header[0] == Magic &&
        (!ParseNumber(header[1], version) || version < 1 || version > Version))
        return fail(1, fmt::format("version: \"{}\" is not 1 or {}", header[1], Version));
    // Four pairs of words make up version 1; "ads on|off" adds a fifth. The size is compared first
    // below, so the indexed words exist.
    const std::size_t headerWords = version == 1 ? 8 : 10;
    if (header.size() != headerWords || header[0] != Magic || header[2] != "level" || header[4] != "seed" ||
        header[6] != "frames" || (version > 1 && header[8] != "ads"))
        return fail(1, "header: expected \"crateworks-input 2 level <n> seed <s> frames <f> ads on|off\"");
    if (!ParseNumber(header[3], tape.level) || tape.level < 1 || tape.level > LevelCount())
        return fail(1, fmt::format("level: \"{}\" is not one of the game's levels, 1 to {}", header[3],
                                   LevelCount()));
    if (!ParseNumber(header[5], tape.seed))
        return fail(1, fmt::format("seed: \"{}\" is not a number", header[5]));
    if (!ParseNumber(header[7], tape.frames) || tape.frames < 0 || tape.frames > MaxFrames)
        return fail(1, fmt::format("frames: \"{}\" is not a frame count from 0 to {} ({})", header[7],
                                   MaxFrames, MaxFramesInWords));

    int lineNo = 1;
    if (version > 1) {
        if (header[9] != "on" && header[9] != "off")
            return fail(1, fmt::format("ads: \"{}\" is not on or off", header[9]));
        TapeSettings settings;
        settings.ads = header[9] == "on";
        if (!std::getline(in, line))
            return fail(1, "content: the header is not followed by the line \"content [folder]\"");
        ++lineNo;
        // The folder is the rest of the line, so a path may hold spaces.
        if (line.rfind("content", 0) != 0 || (line.size() > 7 && (line[7] != ' ' || line.size() == 8)))
            return fail(lineNo,
                        "content: expected \"content\" and the content folder (none: the shipped one)");
        // "content" alone is 7 characters and leaves the folder empty; "content my maps" gives "my
        // maps", from index 8 on.
        if (line.size() > 8) settings.content = line.substr(8);
        tape.settings = std::move(settings);
    }
    // Starting at 0 also refuses negative frames. Events may share a frame but not go back, and a
    // tape of 10 frames takes events in frames 0 to 9.
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto w = Words(line);
        // Blank lines are skipped after being counted, so an error still names the line as an
        // editor shows it.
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
