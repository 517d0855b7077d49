/*
 * Defines the nodes of an expression tree and how each computes its value. A node owns its
 * children and asks them for values through Eval, converting the results with AsBool or AsNumber,
 * so a mismatch of kinds is not an error. Evaluation changes neither node nor context, so one tree
 * can be walked repeatedly. Eval recurses once per level, which is why the parser limits the
 * height.
 */
#pragma once
// The tree an Expression is parsed into. Internal to the expression module.
#include <memory>
#include <string>
#include <vector>

#include "engine/expression/expression.h"
#include "engine/expression/expression_functions.h"

namespace engine {

// The virtual destructor lets a NodePtr, which knows only this base, destroy the derived node and
// its children.
struct Expression::Node {
    virtual ~Node() = default;
    virtual ExprValue Eval(const ExpressionContext& context) const = 0;
};

namespace expr {

using NodePtr = std::unique_ptr<const Expression::Node>;

struct Constant final : Expression::Node {
    explicit Constant(ExprValue v) : value(v) {}
    ExprValue Eval(const ExpressionContext&) const override { return value; }
    ExprValue value;
};

// A name the context lacks gives an empty value, which reads false and 0.
struct Variable final : Expression::Node {
    explicit Variable(std::string n) : name(std::move(n)) {}
    ExprValue Eval(const ExpressionContext& context) const override { return context.Get(name); }
    std::string name;
};

// Negates the truth value, so "not -3" is true, because only numbers above 0 read true.
struct Not final : Expression::Node {
    explicit Not(NodePtr o) : operand(std::move(o)) {}
    ExprValue Eval(const ExpressionContext& c) const override {
        return ExprValue::Bool(!operand->Eval(c).AsBool());
    }
    NodePtr operand;
};

// The result is a number even for a boolean operand: minus true is -1.
struct Negate final : Expression::Node {
    explicit Negate(NodePtr o) : operand(std::move(o)) {}
    ExprValue Eval(const ExpressionContext& c) const override {
        return ExprValue::Number(-operand->Eval(c).AsNumber());
    }
    NodePtr operand;
};

enum class LogicOp { And, Or, Xor };

struct Logic final : Expression::Node {
    Logic(LogicOp o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {}
    ExprValue Eval(const ExpressionContext& c) const override {
        // The left side is needed in each case. And skips the right side when this is false, Or
        // when it is true; Xor evaluates both.
        const bool a = left->Eval(c).AsBool();
        switch (op) {
        case LogicOp::And:
            return ExprValue::Bool(a && right->Eval(c).AsBool());
        case LogicOp::Or:
            return ExprValue::Bool(a || right->Eval(c).AsBool());
        case LogicOp::Xor:
            break;
        }
        return ExprValue::Bool(a != right->Eval(c).AsBool());
    }
    LogicOp op;
    NodePtr left, right;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

const char* CompareOpText(CompareOp op);

// The result is a boolean, so chains don't test ranges: "3 < 2 < 1" compares false, read as 0,
// with 1 and is true.
struct Compare final : Expression::Node {
    Compare(CompareOp o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {}
    ExprValue Eval(const ExpressionContext& c) const override {
        return ExprValue::Bool(Apply(left->Eval(c).AsNumber(), right->Eval(c).AsNumber()));
    }
    // With NaN on either side only NotEqual holds.
    bool Apply(double a, double b) const {
        switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            break;
        }
        return a >= b;
    }
    CompareOp op;
    NodePtr left, right;
};

enum class ArithmeticOp { Add, Subtract, Multiply, Divide, Power };

struct Arithmetic final : Expression::Node {
    Arithmetic(ArithmeticOp o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {}
    ExprValue Eval(const ExpressionContext& c) const override;
    ArithmeticOp op;
    NodePtr left, right;
};

// The function pointer refers to the static table and is not owned. The argument count must lie
// within that function's limits, as Eval doesn't check it.
struct Call final : Expression::Node {
    Call(const MathFunction* f, std::vector<NodePtr> a) : function(f), args(std::move(a)) {}
    ExprValue Eval(const ExpressionContext& c) const override;
    const MathFunction* function;
    std::vector<NodePtr> args;
};

} // namespace expr
} // namespace engine
