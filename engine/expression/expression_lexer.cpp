/*
 * Turns expression text into a list of tokens that closes with an End token. One position moves
 * left to right, and the first character of each token decides whether it is read as a number, a
 * name or an operator. Tokens hold views into the text, not copies, so the text must outlive them.
 * Bad input throws with its offset, and no partial list is returned.
 */
#include "engine/expression/expression_lexer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/charconv.h"
#include "engine/expression/expression.h"

namespace engine::expr {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// A point may follow but not start a name, so "a.b2" is one name.
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c) || c == '.';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        while (true) {
            // Blanks are skipped before the end test, so trailing ones never reach Next, which
            // reads its first character unchecked.
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
                ++pos_;
            if (pos_ >= text_.size()) break;
            tokens.push_back(Next());
        }
        // The parser relies on this closing token to stop; its position is one past the last
        // character.
        Token end;
        end.kind = Token::Kind::End;
        end.position = text_.size();
        tokens.push_back(end);
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string& problem, std::size_t at) const {
        throw ExpressionError(fmt::format("Expression \"{}\": {} at position {}", text_, problem, at), at);
    }

    // Past the end this gives '\0', which is neither a digit nor a name character, so lookahead
    // and scanning loops need no bounds test of their own.
    char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    // The spelling runs from start to pos_, so pos_ must already be past the token. A separate op
    // must outlive the token; the callers pass string literals.
    Token Make(Token::Kind kind, std::size_t start, std::string_view op = {}) {
        Token t;
        t.kind = kind;
        t.position = start;
        t.spelling = text_.substr(start, pos_ - start);
        t.op = op.empty() ? t.spelling : op;
        return t;
    }

    Token Next() {
        const std::size_t start = pos_;
        const char c = text_[pos_];
        // ".5" is a number, while a lone "." falls through to the error below.
        if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Number();
        if (IsNameStart(c)) return Name();

        // Pairs are tried before single characters; otherwise "<=" would split into "<" and a
        // rejected "=".
        static constexpr std::string_view kTwoChar[] = {"&&", "||", "==", "!=", "<=", ">="};
        for (std::string_view op : kTwoChar)
            if (text_.substr(pos_, 2) == op) {
                pos_ += 2;
                return Make(Token::Kind::Op, start);
            }
        ++pos_;
        switch (c) {
        case '(':
            return Make(Token::Kind::LParen, start);
        case ')':
            return Make(Token::Kind::RParen, start);
        case ',':
            return Make(Token::Kind::Comma, start);
        case '!':
        case '<':
        case '>':
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            return Make(Token::Kind::Op, start);
        // Fail does not return, so these cases cannot run into each other.
        case '=':
            Fail("unexpected '=' (use '==' to compare)", start);
        case '&':
            Fail("unexpected '&' (use '&&' or 'and')", start);
        case '|':
            Fail("unexpected '|' (use '||' or 'or')", start);
        default:
            break;
        }
        // An unprintable character is reported by its code to keep the message readable.
        if (std::isprint(static_cast<unsigned char>(c)))
            Fail(fmt::format("unexpected character '{}'", c), start);
        Fail(fmt::format("unexpected character (code {})", static_cast<int>(static_cast<unsigned char>(c))),
             start);
    }

    Token Number() {
        const std::size_t start = pos_;
        while (IsDigit(At(pos_)))
            ++pos_;
        if (At(pos_) == '.') {
            ++pos_;
            // Digits must follow the point, so "1." is rejected.
            if (!IsDigit(At(pos_))) Fail("malformed number", start);
            while (IsDigit(At(pos_)))
                ++pos_;
        }
        // Only meaningful if the current character is an 'e', which the next line checks. In
        // "2e-3" the sign is one past the 'e' and the digit two past it.
        const bool sign = At(pos_ + 1) == '+' || At(pos_ + 1) == '-';
        if ((At(pos_) == 'e' || At(pos_) == 'E') && IsDigit(At(pos_ + (sign ? 2 : 1)))) {
            pos_ += sign ? 2 : 1;
            while (IsDigit(At(pos_)))
                ++pos_;
        }
        // Rejects "2x", "2e" and "1.2.3" here instead of splitting them into several tokens.
        if (IsNameChar(At(pos_))) Fail("malformed number", start);
        Token t = Make(Token::Kind::Number, start);
        // from_chars ignores the locale, so "1.5" reads the same everywhere.
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, t.number);
        // Catches values a double can't hold, such as "1e999".
        if (error != std::errc() || end != text_.data() + pos_) Fail("number out of range", start);
        return t;
    }

    Token Name() {
        const std::size_t start = pos_;
        while (IsNameChar(At(pos_)))
            ++pos_;
        // Only the whole word is compared, so "AND" is an operator but "and.x" stays a name.
        const std::string word = Lower(text_.substr(start, pos_ - start));
        if (word == "and") return Make(Token::Kind::Op, start, "&&");
        if (word == "or") return Make(Token::Kind::Op, start, "||");
        if (word == "not") return Make(Token::Kind::Op, start, "!");
        if (word == "xor") return Make(Token::Kind::Op, start, "xor");
        if (word == "true" || word == "false") {
            Token t = Make(Token::Kind::Bool, start);
            t.boolean = word == "true";
            return t;
        }
        // The spelling keeps its case, so "Coins" and "coins" are different variables.
        return Make(Token::Kind::Name, start);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<Token> Tokenize(std::string_view text) {
    return Lexer(text).Run();
}

} // namespace engine::expr
