#pragma once
// Splits expression text into tokens. Internal to the expression module.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::expr {

struct Token {
    enum class Kind { Number, Bool, Name, Op, LParen, RParen, Comma, End };
    Kind kind = Kind::End;
    // Operators in one canonical spelling: the words and/or/not (any case) become "&&", "||", "!".
    std::string_view op;
    std::string_view spelling; // as written in the text
    std::size_t position = 0;
    double number = 0.0;
    bool boolean = false;
};

// Throws ExpressionError on a character that starts no token or a malformed number.
std::vector<Token> Tokenize(std::string_view text);

} // namespace engine::expr
