/*
 * Evaluates parsed expression trees and takes simple comparisons apart. Both entry points declare
 * the expression's variables in the caller's context, then pass it to the nodes as const, so the
 * tree walk only reads it. Arithmetic and function calls reduce their operands to doubles first,
 * so a boolean takes part as 1 or 0.
 */
#include "engine/expression/expression.h"

#include <array>
#include <cmath>

#include "engine/expression/expression_nodes.h"

namespace engine {

namespace expr {

const char* CompareOpText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "==";
    case CompareOp::NotEqual:
        return "!=";
    case CompareOp::Less:
        return "<";
    case CompareOp::LessEqual:
        return "<=";
    case CompareOp::Greater:
        return ">";
    case CompareOp::GreaterEqual:
        // The last operator leaves the switch for the return below, so each path returns and, with
        // no default, a compiler can still warn about an unhandled enumerator.
        break;
    }
    return ">=";
}

ExprValue Arithmetic::Eval(const ExpressionContext& c) const {
    const double a = left->Eval(c).AsNumber();
    const double b = right->Eval(c).AsNumber();
    switch (op) {
    case ArithmeticOp::Add:
        return ExprValue::Number(a + b);
    case ArithmeticOp::Subtract:
        return ExprValue::Number(a - b);
    case ArithmeticOp::Multiply:
        return ExprValue::Number(a * b);
    case ArithmeticOp::Divide: // IEEE rules: x/0 is infinite, 0/0 is NaN (which reads false and compares
                               // unequal)
        return ExprValue::Number(a / b);
    case ArithmeticOp::Power:
        break;
    }
    return ExprValue::Number(std::pow(a, b));
}

ExprValue Call::Eval(const ExpressionContext& c) const {
    // Up to eight arguments fit on the stack; a longer list, such as min with nine, goes to the
    // vector instead.
    std::array<double, 8> small{};
    std::vector<double> large;
    double* values = small.data();
    if (args.size() > small.size()) {
        large.resize(args.size());
        values = large.data();
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        values[i] = args[i]->Eval(c).AsNumber();
    return ExprValue::Number(function->apply(values, args.size()));
}

} // namespace expr

ExprValue Expression::Evaluate(ExpressionContext& context) const {
    // Without a tree the context stays untouched.
    if (!root_) return {};
    // Names are declared up front because a short-circuited operand is never visited; values
    // already set are kept.
    for (const std::string& name : variables_)
        context.Declare(name);
    return root_->Eval(context);
}

std::optional<Expression::VariableComparison>
Expression::AsVariableComparison(ExpressionContext& context) const {
    // Only the root counts: "a >= 1 && b" has a Logic root and gives nothing.
    const auto* compare = dynamic_cast<const expr::Compare*>(root_.get());
    if (!compare) return std::nullopt;
    const auto* variable = dynamic_cast<const expr::Variable*>(compare->left.get());
    if (!variable) return std::nullopt;
    for (const std::string& name : variables_)
        context.Declare(name);
    VariableComparison result;
    result.variable = variable->name;
    result.op = expr::CompareOpText(compare->op);
    result.variableValue = context.Get(variable->name).AsNumber();
    // The right side may be any expression: "coins >= price * 2" with price 5 gives 10.
    result.compareValue = compare->right->Eval(context).AsNumber();
    return result;
}

} // namespace engine
