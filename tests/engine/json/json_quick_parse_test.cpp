/*
 * Holds the quick JSON parser against the library's parser. Text it accepts must give the same
 * tree, down to the kind of each number, and for the rest it must return an empty result. The
 * second argument of QuickParse limits how deep arrays and objects may nest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.h"
#include "engine/json/json_quick_parse.h"

namespace {

using engine::json::Json;
using engine::json::QuickParse;
using engine::json::SameKindsAndValues;

Json LibraryParse(const std::string& text) {
    return Json::parse(text);
}

// What the quick parser takes it reads exactly as the library does.
TEST(JsonQuickParse, BuildsTheLibrarysTree) {
    // The integer row sits on the edges of 64 bits: 18446744073709551615 is the largest unsigned
    // value and the next number no longer fits, and likewise below -9223372036854775808. The kind
    // chosen on either side must match the library's.
    const std::string texts[] = {
        R"({"b":1,"a":[true,false,null],"c":{"d":"x","e":{}},"f":[]})",
        " \n\t{ \"spaced\" :\r\n [ 1 , 2 ] }  ",
        R"([0,-0,7,-7,18446744073709551615,-9223372036854775808,18446744073709551616,-9223372036854775809])",
        R"([1.5,-0.0,2.0,1e3,1E-3,6.02e+23,0.1,123456789012345678901234567890])",
        R"(["", "plain", "esc \" \\ \/ \b \f \n \r \t", "caf\u00e9 is not here", "café €∑ 😀"])",
        "\"\x7f\"",
        "42",
    };
    for (const std::string& text : texts) {
        const auto quick = QuickParse(text, 100);
        // The raw string keeps the backslash and the u as two characters, so this finds the text
        // with such an escape and expects it to be refused as a whole.
        if (text.find("\\u") != std::string::npos) {
            EXPECT_FALSE(quick) << "\\u escapes are left to the library: " << text;
            continue;
        }
        ASSERT_TRUE(quick) << text;
        EXPECT_TRUE(SameKindsAndValues(*quick, LibraryParse(text))) << text << "\n" << quick->dump();
    }
}

// Everything the library refuses, and what it is left to word or to settle, gives nothing.
TEST(JsonQuickParse, LeavesTheRestToTheLibrary) {
    // Not all of these are syntax errors. The repeated key and 1e-400 follow the JSON grammar and
    // are still refused, and the last text is sound but nests three deep, one past the limit of 2
    // used below.
    const std::string texts[] = {
        "",
        " ",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "[1 2]",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "tru",
        "nul",
        "[1]x",
        "{\"a\":1}{",
        "\"open",
        "\"tab\there\"",
        "\"bad \\x\"",
        "1e999",
        "-1e999",
        "1e-400",
        R"({"a":1,"a":2})",
        "\xef\xbb\xbf{}",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\x80\"",
        "[[[1]]]",
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(QuickParse(text, 2)) << text;
    EXPECT_TRUE(QuickParse("[[1]]", 2)) << "nesting up to the limit is read";
}

} // namespace
