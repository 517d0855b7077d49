// The expression parser: any text parses or is refused with a position inside it; a parsed expression
// evaluates the same twice, and a comparison on a variable agrees with the whole expression's value.
#include <cmath>

#include "engine/expression/expression.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

namespace {
bool Same(const engine::ExprValue& a, const engine::ExprValue& b) {
    if (a.kind != b.kind || a.boolean != b.boolean) return false;
    return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
}

bool Compare(const std::string& op, double a, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}
} // namespace

int CheckExpression(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Text(data, size);
    engine::Expression expression;
    try {
        expression = engine::Expression::Parse(input);
    } catch (const engine::ExpressionError& error) {
        Require(error.position() <= input.size(), "a refusal points inside the text", input);
        return 0;
    }
    engine::ExpressionContext context;
    context.Set("coins", 3.0);
    context.Set("flag", true);
    const engine::ExprValue first = expression.Evaluate(context);
    Require(Same(first, expression.Evaluate(context)), "evaluating twice gives the same value", input);
    for (const std::string& name : expression.variables())
        Require(context.Has(name), "every variable read is declared", input);
    if (const auto comparison = expression.AsVariableComparison(context))
        Require(first.AsBool() ==
                    Compare(comparison->op, comparison->variableValue, comparison->compareValue),
                "a variable comparison agrees with the expression's value", input);
    return 0;
}

} // namespace fuzz
