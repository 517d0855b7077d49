/*
 * Writes the members of one JSON object straight into the caller's string. Each value method first
 * calls Name, which adds the comma and the quoted key, then appends the value in its JSON form, so
 * members appear in call order. Names and text values go through AppendEscaped, which uses
 * Utf8Length to tell whole multi-byte sequences from stray bytes. The constructor has already
 * written the opening brace, so End has to be the last call.
 */
#include "services/sdk/json_lines/json_line_builder.h"

#include <cmath>

#include "engine/core/invariant_text.h"

namespace Kiln::Sdk {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not well formed.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes, so
    // none of them can lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Checked before the loop below, which would otherwise read past a sequence cut off by the end
    // of the text.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0; // overlong
    if (lead == 0xED && second > 0x9F) return 0; // surrogate
    if (lead == 0xF0 && second < 0x90) return 0; // overlong
    if (lead == 0xF4 && second > 0x8F) return 0; // past U+10FFFF
    return length;
}

} // namespace

void JsonLineBuilder::AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plainStart = 0; // runs of bytes that need no escaping are copied in one go
    const auto flushPlain = [&](std::size_t end) {
        if (end > plainStart) out.append(text.data() + plainStart, end - plainStart);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text, i);
            if (length != 0) {
                i += length;
                continue;
            }
            // Only one byte is replaced, then scanning resumes at the next. An 0xE2 0x82 pair
            // followed by 'B' gives two U+FFFD, and the 'B' is kept.
            flushPlain(i);
            out += "\xEF\xBF\xBD";
            plainStart = ++i;
            continue;
        }
        flushPlain(i);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        plainStart = ++i;
    }
    flushPlain(text.size());
    out += '"';
}

// Every member starts here; _first suppresses the comma only before the first one.
void JsonLineBuilder::Name(std::string_view name) {
    if (!_first) _out += ',';
    _first = false;
    AppendEscaped(_out, name);
    _out += ':';
}

JsonLineBuilder& JsonLineBuilder::Text(std::string_view name, std::string_view value) {
    Name(name);
    AppendEscaped(_out, value);
    return *this;
}

JsonLineBuilder& JsonLineBuilder::Integer(std::string_view name, std::int64_t value) {
    Name(name);
    _out += std::to_string(value);
    return *this;
}

JsonLineBuilder& JsonLineBuilder::Number(std::string_view name, double value) {
    Name(name);
    // JSON has no notation for NaN or infinity, so both are written as null.
    _out += std::isfinite(value) ? engine::FormatInvariant(value) : "null";
    return *this;
}

JsonLineBuilder& JsonLineBuilder::Bool(std::string_view name, bool value) {
    Name(name);
    _out += value ? "true" : "false";
    return *this;
}

JsonLineBuilder& JsonLineBuilder::Object(std::string_view name,
                                         const std::vector<std::pair<std::string, std::string>>& members) {
    Name(name);
    _out += '{';
    // The nested object needs its own flag, because _first belongs to the outer object and is
    // already false here.
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first) _out += ',';
        first = false;
        AppendEscaped(_out, key);
        _out += ':';
        AppendEscaped(_out, value);
    }
    _out += '}';
    return *this;
}

} // namespace Kiln::Sdk
