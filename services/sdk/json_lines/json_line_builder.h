#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kiln::Sdk {

// Appends one JSON object as one line to a text buffer, without building a JSON tree: the analytics
// stand-ins write a line per event on the frame, so this stays a few string appends. Text is escaped and
// bytes that are not UTF-8 become U+FFFD, so every line reads back.
class JsonLineBuilder {
public:
    explicit JsonLineBuilder(std::string& out) : _out(out) { _out += '{'; }
    JsonLineBuilder& Text(std::string_view name, std::string_view value);
    JsonLineBuilder& Integer(std::string_view name, std::int64_t value);
    JsonLineBuilder& Number(std::string_view name, double value);
    JsonLineBuilder& Bool(std::string_view name, bool value);
    JsonLineBuilder& Object(std::string_view name,
                            const std::vector<std::pair<std::string, std::string>>& members);
    // Closes the object and ends the line.
    void End() { _out += "}\n"; }

    static void AppendEscaped(std::string& out, std::string_view text);

private:
    void Name(std::string_view name);
    std::string& _out;
    bool _first = true;
};

} // namespace Kiln::Sdk
