/*
 * Builds a JSON tree by recursive descent in one pass, and gives up without a reason at the first
 * thing it does not take. Value looks at one character and hands over to the reader for that kind,
 * which leaves the cursor just past what it read; Object and Array call back into Value. The
 * readers share the cursor, the depth count and a stack of unfinished object members, none of
 * which is restored after a refusal, so a parser serves one text once. SameKindsAndValues
 * separately compares two finished trees.
 */
#include "engine/json/json_quick_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::json {

namespace {

// One pass over the text with no token buffer. Every refusal returns false and the whole parse gives up.
class QuickParser {
public:
    // Keeps pointers into the text, which must outlive the parser.
    QuickParser(std::string_view text, std::size_t maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        // Anything but white space after the value refuses the text, so "{} x" fails here.
        return p_ == end_;
    }

private:
    // Only JSON's four white space characters are skipped; a byte order mark is not, and ends up
    // refused by Number.
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool Literal(std::string_view word) {
        // The length test comes first, since a view of the full word could otherwise run past the
        // end of the text.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Callers skip white space first, so the cursor stands on the value's first character or at
    // the end of the text.
    bool Value(Json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return Object(out);
        case '[':
            return Array(out);
        case '"':
            out = Json(Json::value_t::string);
            // The characters go straight into the string inside the new value, which saves a copy.
            return String(*out.get_ptr<std::string*>());
        case 't':
            out = Json(true);
            return Literal("true");
        case 'f':
            out = Json(false);
            return Literal("false");
        case 'n':
            out = Json(nullptr);
            return Literal("null");
        default:
            // Any other character lands here, and Number refuses what is neither a minus sign nor
            // a digit.
            return Number(out);
        }
    }

    bool Object(Json& out) {
        ++p_;
        // With a limit of 100, the hundredth open bracket passes and the next one is refused. Only
        // successful exits count back down.
        if (++depth_ > maxDepth_) return false;
        // Marks where this object's members begin on the shared stack. In {"a":1,"b":{"c":2}} the
        // inner object starts at 2, above "a" and "b", and cuts the stack back to 2 when done, so
        // the outer one finds just its own two.
        const std::size_t first = members_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                // An index and not a reference: a nested object may grow the stack and move its
                // entries.
                const std::size_t at = members_.size();
                members_.emplace_back();
                if (p_ == end_ || *p_ != '"' || !String(members_[at].first)) return false;
                // The library keeps a repeated member's last value in its first place: left to it.
                for (std::size_t k = first; k < at; ++k)
                    if (members_[k].first == members_[at].first) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                SkipSpace();
                // Read into a local for the same reason: a reference into members_ could dangle
                // while Value runs.
                Json value;
                if (!Value(value)) return false;
                members_[at].second = std::move(value);
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return false;
                ++p_;
                // After a comma the loop demands a quote, so {"a":1,} is refused.
                SkipSpace();
            }
        }
        out = Json::object();
        auto& object = *out.get_ptr<Json::object_t*>();
        object.reserve(members_.size() - first);
        for (std::size_t k = first; k < members_.size(); ++k)
            object.emplace_back(std::move(members_[k].first), std::move(members_[k].second));
        // Removes this object's moved-from entries but keeps the vector's capacity for later
        // objects.
        members_.resize(first);
        --depth_;
        return true;
    }

    bool Array(Json& out) {
        ++p_;
        if (++depth_ > maxDepth_) return false;
        out = Json::array();
        auto& array = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                // The element is read in place. The reference stays good because nested values
                // grow their own arrays, not this one. A bracket right after a comma reaches
                // Number and is refused.
                array.emplace_back();
                if (!Value(array.back())) return false;
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ']') {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return false;
                ++p_;
                SkipSpace();
            }
        }
        --depth_;
        return true;
    }

    // Bytes 0x80 and up must form UTF-8 as the library checks it (RFC 3629: no overlong forms, no
    // surrogates, nothing past U+10FFFF).
    bool Utf8Sequence(std::string& out) {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        std::ptrdiff_t length = 0;
        // The narrowed ranges below catch what the lead byte alone can't: E0 80 would start an
        // overlong form, ED A0 a surrogate (U+D800) and F4 90 a code point past the limit
        // (U+110000).
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length is tested before byte(1) is read, so a sequence cut off by the end of the
        // text is refused without reading beyond it.
        if (end_ - p_ < length || byte(1) < low || byte(1) > high) return false;
        for (std::ptrdiff_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        out.append(p_, static_cast<std::size_t>(length));
        p_ += length;
        return true;
    }

    // Starts on the backslash and, on success, ends after the escaped character with its decoded
    // form appended.
    bool Escape(std::string& out) {
        if (++p_ == end_) return false;
        char c;
        switch (*p_) {
        case '"':
        case '\\':
        case '/':
            c = *p_;
            break;
        case 'b':
            c = '\b';
            break;
        case 'f':
            c = '\f';
            break;
        case 'n':
            c = '\n';
            break;
        case 'r':
            c = '\r';
            break;
        case 't':
            c = '\t';
            break;
        default: // \u and anything else: left to the library
            return false;
        }
        out += c;
        ++p_;
        return true;
    }

    // Starts on the opening quote, for keys and values alike. Plain ASCII is appended in whole
    // runs; the loop stops only for a quote, a backslash, a control character or a byte of 0x80
    // and up.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80 && *p_ != '"' && *p_ != '\\')
                ++p_;
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c < 0x20 || !Utf8Sequence(out)) {
                return false;
            }
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar; integers as the library keeps them (unsigned when not negative, else signed,
    // a double when they don't fit either).
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        // A leading zero stands alone: for "012" the number ends after the 0, and the caller
        // refuses the "1" that follows.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            // A digit must follow the point, so "1." is refused.
            if (++p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            // The sign is optional but a digit is not: "1e+" fails on the next line.
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (whole) {
            if (negative) {
                std::int64_t value = 0;
                // A failure here means the digits overflow 64 bits, since the grammar was checked
                // above; the code then falls through to the double.
                if (std::from_chars(start, p_, value).ec == std::errc()) {
                    out = Json(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, p_, value).ec == std::errc()) {
                    out = Json(value);
                    return true;
                }
            }
        }
        // Reached by fractions, exponents and oversized integers: 18446744073709551616, one more
        // than an unsigned 64-bit value holds, becomes a double.
        double value = 0.0;
        const auto parsed = std::from_chars(start, p_, value);
        // Out of range (overflow, or an underflow from_chars refuses): left to the library.
        if (parsed.ec != std::errc() || parsed.ptr != p_ || !std::isfinite(value)) return false;
        out = Json(value);
        return true;
    }

    const char* p_;
    const char* end_;
    std::size_t depth_ = 0;
    const std::size_t maxDepth_;
    // Members of the objects being read, innermost last: an object is built once its member count is known.
    std::vector<std::pair<std::string, Json>> members_;
};

} // namespace

// Stricter than the library's ==, which takes 1 and 1.0 as equal: number kinds must match at every
// level, and so must the order of object members.
bool SameKindsAndValues(const Json& a, const Json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // Both iterators can move together with one end test because the sizes were found equal
        // above.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !SameKindsAndValues(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameKindsAndValues(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::optional<Json> QuickParse(std::string_view text, std::size_t maxDepth) {
    QuickParser parser(text, maxDepth);
    Json out;
    if (!parser.Document(out)) return std::nullopt;
    return out;
}

} // namespace engine::json
