#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Raised by Expression::Parse with a message that says what was wrong and where.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ExpressionError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position_(position) {}
    // Character offset (0-based) in the expression text where the problem was found.
    std::size_t position() const { return position_; }

private:
    std::size_t position_ = 0;
};

// A variable's value: nothing yet, a boolean or a number. A boolean reads 1/0 as a number;
// a number reads true only when above 0; nothing reads false and 0.
struct ExprValue {
    enum class Kind { None, Bool, Number };
    Kind kind = Kind::None;
    bool boolean = false;
    double number = 0.0;

    static ExprValue Bool(bool b) { return {Kind::Bool, b, 0.0}; }
    static ExprValue Number(double n) { return {Kind::Number, false, n}; }
    bool AsBool() const { return kind == Kind::Bool ? boolean : kind == Kind::Number && number > 0.0; }
    double AsNumber() const {
        return kind == Kind::Number ? number : kind == Kind::Bool && boolean ? 1.0 : 0.0;
    }
};

// Named variables an expression reads. Evaluating an expression adds every name it does not know yet,
// without a value.
class ExpressionContext {
public:
    void Set(const std::string& name, bool value) { vars_[name] = ExprValue::Bool(value); }
    void Set(const std::string& name, double value) { vars_[name] = ExprValue::Number(value); }
    void Set(const std::string& name, int value) { Set(name, static_cast<double>(value)); }
    void Set(const std::string& name, ExprValue value) { vars_[name] = value; }
    void Declare(const std::string& name) { vars_.try_emplace(name); }
    bool Has(const std::string& name) const { return vars_.count(name) > 0; }
    ExprValue Get(const std::string& name) const {
        auto it = vars_.find(name);
        return it == vars_.end() ? ExprValue{} : it->second;
    }
    void Clear() { vars_.clear(); }
    const std::unordered_map<std::string, ExprValue>& variables() const { return vars_; }

private:
    std::unordered_map<std::string, ExprValue> vars_;
};

// A parsed logic/arithmetic expression: booleans and numbers over named variables; and/or/xor/not
// as words (any case) or && || !; == != < <= > >=; + - * / ^ (power, right-associative); unary minus;
// brackets; true/false; decimal numbers with a point; function calls (abs, min, max, floor, ceil, round,
// sqrt, pow, log, log10, exp, sin, cos, tan, clamp, lerp). Names may hold letters, digits, '_' and '.'.
//
// Precedence, loosest first: or, xor, and, not, == !=, < <= > >=, + -, * /, unary minus, ^.
// So "not a == b" is "not (a == b)" and "-2^2" is -4. Comparisons compare numbers (a boolean reads 1/0).
//
// Parse once, evaluate often: the text becomes a tree that evaluation walks without re-reading it.
class Expression {
public:
    struct Node;
    static Expression Parse(std::string_view text); // throws ExpressionError
    // Never throws; a default-constructed expression evaluates to nothing (false, 0).
    ExprValue Evaluate(ExpressionContext& context) const;
    bool EvaluateBool(ExpressionContext& context) const { return Evaluate(context).AsBool(); }
    double EvaluateNumber(ExpressionContext& context) const { return Evaluate(context).AsNumber(); }
    const std::string& text() const { return text_; }
    // Names of the variables the expression reads, in order of first appearance.
    const std::vector<std::string>& variables() const { return variables_; }

    // For an expression that is a comparison with a plain variable on the left ("coins >= 10"):
    // the variable, its current value as a number and the right operand's value. Empty otherwise.
    struct VariableComparison {
        std::string variable;
        std::string op; // "==", "!=", "<", "<=", ">", ">="
        double variableValue = 0.0;
        double compareValue = 0.0;
    };
    std::optional<VariableComparison> AsVariableComparison(ExpressionContext& context) const;

private:
    std::string text_;
    std::shared_ptr<const Node> root_;
    std::vector<std::string> variables_;
};

} // namespace engine
