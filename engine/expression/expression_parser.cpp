// Recursive-descent parser from tokens to the node tree; see expression.h for the grammar's precedence.
#include <fmt/format.h>

#include <algorithm>

#include "engine/expression/expression.h"
#include "engine/expression/expression_lexer.h"
#include "engine/expression/expression_nodes.h"

namespace engine {

namespace {

using expr::NodePtr;
using expr::Token;

// Keeps evaluation's recursion (and the parser's) far from the stack's end on hostile input.
constexpr int kMaxDepth = 256;

// A subtree with its height, where a leaf counts 1. Carrying the height along spares a walk over
// the subtree whenever a parent is added.
struct Parsed {
    NodePtr node;
    int depth = 1;
};

// Has one method per precedence level, each calling the next tighter one for its operands, so
// tighter operators end up deeper in the tree. Tokens are consumed strictly forward, without
// backtracking. Two limits work together: nesting_ bounds the parser's own recursion, while
// Parsed::depth bounds the tree's height. Both are needed, since "1+1+1+..." builds a tall tree in
// a loop without nesting. An instance serves one Run, followed by TakeVariables.
class Parser {
public:
    Parser(std::string_view text, std::vector<Token> tokens) : text_(text), tokens_(std::move(tokens)) {}

    Parsed Run() {
        // Tested first so that empty text gets its own message, not the one for a missing operand.
        if (Peek().kind == Token::Kind::End) Fail("empty expression", Peek());
        Parsed result = Or();
        // Or stops at the first token it can't use. Without this test the "b" in "a b" would be
        // silently dropped.
        if (Peek().kind != Token::Kind::End) Fail(fmt::format("unexpected '{}'", Peek().spelling), Peek());
        return result;
    }

    // Moves the list out, so it must come after Run and only once.
    std::vector<std::string> TakeVariables() { return std::move(variables_); }

private:
    [[noreturn]] void Fail(const std::string& problem, const Token& at) const {
        throw ExpressionError(
            fmt::format("Expression \"{}\": {} at position {}", text_, problem, at.position), at.position);
    }

    // Needs no bounds check: the list closes with End, and Take is called only once another kind
    // of token has been seen.
    const Token& Peek() const { return tokens_[index_]; }
    // The reference stays valid while parsing goes on, because tokens_ isn't changed after
    // construction. Callers keep it to report the operator's position later.
    const Token& Take() { return tokens_[index_++]; }
    bool IsOp(std::string_view op) const { return Peek().kind == Token::Kind::Op && Peek().op == op; }

    // Operator and call nodes are wrapped here, so the height limit holds while the tree grows;
    // leaves, at height 1, skip it.
    Parsed Node(NodePtr node, int depth, const Token& at) const {
        if (depth > kMaxDepth) Fail("expression nested too deeply", at);
        return {std::move(node), depth};
    }

    template <class T, class Op>
    Parsed Binary(Op op, Parsed left, Parsed right, const Token& at) const {
        // Heights 3 and 1 give 4.
        const int depth = 1 + std::max(left.depth, right.depth);
        return Node(std::make_unique<T>(op, std::move(left.node), std::move(right.node)), depth, at);
    }

    // Each level: next-tighter operand, then (operator operand)* folded to the left.
    Parsed Or() {
        Parsed left = Xor();
        // Each round puts the old tree under a new root, so a chain of n plain operands has height
        // n: 256 pass, 257 fail.
        while (IsOp("||")) {
            const Token& op = Take();
            left = Binary<expr::Logic>(expr::LogicOp::Or, std::move(left), Xor(), op);
        }
        return left;
    }

    Parsed Xor() {
        Parsed left = And();
        while (IsOp("xor")) {
            const Token& op = Take();
            left = Binary<expr::Logic>(expr::LogicOp::Xor, std::move(left), And(), op);
        }
        return left;
    }

    Parsed And() {
        Parsed left = NotLevel();
        while (IsOp("&&")) {
            const Token& op = Take();
            left = Binary<expr::Logic>(expr::LogicOp::And, std::move(left), NotLevel(), op);
        }
        return left;
    }

    // Handles a "not" that begins an operand of and, or or xor. Its own operand reaches down to
    // Equality, so it covers a whole comparison, unlike the one in Unary, which binds to a single
    // operand.
    Parsed NotLevel() {
        if (!IsOp("!")) return Equality();
        const Token& op = Take();
        Parsed operand = Nested([this] { return NotLevel(); }, op);
        // Only operand.node has been moved from; the depth is still valid.
        return Node(std::make_unique<expr::Not>(std::move(operand.node)), operand.depth + 1, op);
    }

    Parsed Equality() {
        Parsed left = Relational();
        while (IsOp("==") || IsOp("!=")) {
            const Token& op = Take();
            const auto kind = op.op == "==" ? expr::CompareOp::Equal : expr::CompareOp::NotEqual;
            // A chain compares the earlier result: "2 == 2 == 1" becomes true == 1, which is true.
            left = Binary<expr::Compare>(kind, std::move(left), Relational(), op);
        }
        return left;
    }

    Parsed Relational() {
        Parsed left = Additive();
        while (IsOp("<") || IsOp("<=") || IsOp(">") || IsOp(">=")) {
            const Token& op = Take();
            const auto kind = op.op == "<"    ? expr::CompareOp::Less
                              : op.op == "<=" ? expr::CompareOp::LessEqual
                              : op.op == ">"  ? expr::CompareOp::Greater
                                              : expr::CompareOp::GreaterEqual;
            // As this level is tighter than equality, "a < b == c < d" compares two truth values.
            left = Binary<expr::Compare>(kind, std::move(left), Additive(), op);
        }
        return left;
    }

    Parsed Additive() {
        Parsed left = Multiplicative();
        while (IsOp("+") || IsOp("-")) {
            const Token& op = Take();
            const auto kind = op.op == "+" ? expr::ArithmeticOp::Add : expr::ArithmeticOp::Subtract;
            // Folding left matters here: "10 - 4 - 3" is (10 - 4) - 3 = 3, where folding right
            // would give 9.
            left = Binary<expr::Arithmetic>(kind, std::move(left), Multiplicative(), op);
        }
        return left;
    }

    Parsed Multiplicative() {
        Parsed left = Unary();
        while (IsOp("*") || IsOp("/")) {
            const Token& op = Take();
            const auto kind = op.op == "*" ? expr::ArithmeticOp::Multiply : expr::ArithmeticOp::Divide;
            // Likewise "8 / 4 * 2" is 4, not 1.
            left = Binary<expr::Arithmetic>(kind, std::move(left), Unary(), op);
        }
        return left;
    }

    // Unary signs and a "not" in operand position ("a == !b"); "-2^2" is -(2^2).
    Parsed Unary() {
        if (IsOp("-") || IsOp("+") || IsOp("!")) {
            const Token& op = Take();
            Parsed operand = Nested([this] { return Unary(); }, op);
            // A plus adds no node, so the operand keeps its kind and a boolean stays boolean.
            if (op.op == "+") return operand;
            NodePtr node = op.op == "-" ? NodePtr(std::make_unique<expr::Negate>(std::move(operand.node)))
                                        : NodePtr(std::make_unique<expr::Not>(std::move(operand.node)));
            return Node(std::move(node), operand.depth + 1, op);
        }
        return Power();
    }

    // Right-associative: the exponent is a whole unary operand, so 2^3^2 is 2^9 and 2^-1 is 0.5.
    Parsed Power() {
        // The base is a bare primary, so a sign before it is left to Unary and applies to the
        // finished power.
        Parsed base = Primary();
        if (!IsOp("^")) return base;
        const Token& op = Take();
        Parsed exponent = Nested([this] { return Unary(); }, op);
        return Binary<expr::Arithmetic>(expr::ArithmeticOp::Power, std::move(base), std::move(exponent), op);
    }

    Parsed Primary() {
        const Token& t = Peek();
        switch (t.kind) {
        case Token::Kind::Number:
            Take();
            return {std::make_unique<expr::Constant>(ExprValue::Number(t.number)), 1};
        case Token::Kind::Bool:
            Take();
            return {std::make_unique<expr::Constant>(ExprValue::Bool(t.boolean)), 1};
        case Token::Kind::Name:
            Take();
            // A name directly before a bracket is always a call, even with blanks between. Without
            // a bracket, "min" is an ordinary variable.
            if (Peek().kind == Token::Kind::LParen) return Call(t);
            // Each name is listed once, so "a + b + a" gives a, b.
            if (std::find(variables_.begin(), variables_.end(), t.spelling) == variables_.end())
                variables_.emplace_back(t.spelling);
            return {std::make_unique<expr::Variable>(std::string(t.spelling)), 1};
        case Token::Kind::LParen: {
            Take();
            // Brackets restart at the loosest level and leave no node, so they count towards
            // nesting but not height.
            Parsed inner = Nested([this] { return Or(); }, t);
            Expect(Token::Kind::RParen, "')'", t);
            return inner;
        }
        // End has an empty spelling, so it can't use the "found" message below.
        case Token::Kind::End:
            Fail("expected a value but the expression ended", t);
        default:
            Fail(fmt::format("expected a value, found '{}'", t.spelling), t);
        }
    }

    Parsed Call(const Token& name) {
        // Looked up before the arguments are parsed, so an unknown function is reported ahead of
        // errors inside its brackets.
        const expr::MathFunction* function = expr::FindMathFunction(name.spelling);
        if (!function) Fail(fmt::format("unknown function '{}'", name.spelling), name);
        // Primary has already seen that this is the opening bracket. It is kept so that a missing
        // ')' can be traced back to it.
        const Token& open = Take();
        std::vector<NodePtr> args;
        // The call sits one above its tallest argument: max(1, 2 + 3) has arguments of height 1
        // and 2 and so height 3.
        int depth = 1;
        // Empty brackets skip the loop and are left to the count check. After a comma an argument
        // must follow, so "min(1,)" fails in Primary.
        if (Peek().kind != Token::Kind::RParen) {
            while (true) {
                Parsed arg = Nested([this] { return Or(); }, open);
                depth = std::max(depth, arg.depth + 1);
                args.push_back(std::move(arg.node));
                if (Peek().kind != Token::Kind::Comma) break;
                Take();
            }
        }
        Expect(Token::Kind::RParen, "')' or ','", open);
        // This check is what lets the math functions index their arguments unchecked.
        if (args.size() < function->minArgs || args.size() > function->maxArgs) {
            // Gives "1" for abs, "at least 1" for min and "1 to 2" for round.
            const std::string wanted = function->minArgs == function->maxArgs
                                           ? fmt::format("{}", function->minArgs)
                                       : function->maxArgs == static_cast<std::size_t>(-1)
                                           ? fmt::format("at least {}", function->minArgs)
                                           : fmt::format("{} to {}", function->minArgs, function->maxArgs);
            Fail(fmt::format("function '{}' takes {} argument(s), got {}", function->name, wanted,
                             args.size()),
                 name);
        }
        return Node(std::make_unique<expr::Call>(function, std::move(args)), depth, name);
    }

    void Expect(Token::Kind kind, const char* what, const Token& opened) {
        if (Peek().kind == kind) {
            Take();
            return;
        }
        // The message names the opening bracket while the error's position is the end: for "(1 +
        // 2" these are 0 and 6.
        if (Peek().kind == Token::Kind::End)
            Fail(fmt::format("expected {} to close the bracket at position {}, but the expression ended",
                             what, opened.position),
                 Peek());
        Fail(fmt::format("expected {}, found '{}'", what, Peek().spelling), Peek());
    }

    // Guards the parser's own recursion: brackets, signs and "not" nest through here.
    template <class F>
    Parsed Nested(F parse, const Token& at) {
        // 256 nested brackets pass and the 257th fails. The count isn't restored when parse
        // throws, which is harmless because the exception ends the whole parse.
        if (++nesting_ > kMaxDepth) Fail("expression nested too deeply", at);
        Parsed result = parse();
        --nesting_;
        return result;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    int nesting_ = 0;
    std::vector<std::string> variables_;
};

} // namespace

// Tokens and parser only view the text, but the result holds its own copies of the text and names,
// so the caller's buffer may go away afterwards.
Expression Expression::Parse(std::string_view text) {
    Parser parser(text, expr::Tokenize(text));
    Parsed parsed = parser.Run();
    Expression e;
    e.text_ = std::string(text);
    // Ownership passes to a shared pointer, so copies of an Expression share one constant tree.
    e.root_ = std::move(parsed.node);
    e.variables_ = parser.TakeVariables();
    return e;
}

} // namespace engine
