/*
 * Checks the expression language from parsing to evaluation: operator order, conversions between
 * numbers and booleans, functions, variables and error messages. Text is parsed once into an
 * Expression, which reads its variables from an ExpressionContext at each evaluation. Evaluation
 * also writes to the context, declaring names it did not know. Syntax errors, unknown functions
 * and wrong argument counts are thrown while parsing, whereas a missing variable or a division by
 * zero just yields a value.
 */
#include <gtest/gtest.h>

// GCC 12 reports a false out-of-bounds copy for the long strings built in the error table below.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/expression/expression.h"

namespace {

using engine::Expression;
using engine::ExpressionContext;
using engine::ExprValue;
using Kind = ExprValue::Kind;

struct Case {
    const char* text;
    // Set before evaluation; a name used in the text but left out here tests how unset variables
    // read.
    std::vector<std::pair<std::string, ExprValue>> variables;
    // The kind counts as well as the value, so N(1) and B(true) are different answers.
    ExprValue expected;
};

ExprValue N(double n) {
    return ExprValue::Number(n);
}
ExprValue B(bool b) {
    return ExprValue::Bool(b);
}

// The first rows fix how operators group. Powers group from the right and bind tighter than a
// leading minus, so 2 ^ 3 ^ 2 is 2 ^ 9 = 512 and -2 ^ 2 is -4, while minus and divide group from
// the left, so 10 - 4 - 3 is 3. The word "and" binds tighter than "xor": true xor false and false
// is true, not false.
TEST(Expression, EvaluatesTableOfCases) {
    // In a logical place a number counts as true only when it is above zero, so a count of -1
    // reads false; in arithmetic and comparisons true is 1, which makes 2 == true false. Rounding
    // takes halves away from zero, so -2.5 gives -3, and lerp runs past its ends, so a factor of 2
    // over 0 to 10 gives 20.
    const std::vector<Case> cases = {
        // precedence and associativity
        {"1 + 2 * 3", {}, N(7)},
        {"(1 + 2) * 3", {}, N(9)},
        {"10 - 4 - 3", {}, N(3)},
        {"12 / 4 / 3", {}, N(1)},
        {"2 ^ 3 ^ 2", {}, N(512)},
        {"-2 ^ 2", {}, N(-4)},
        {"2 ^ -1", {}, N(0.5)},
        {"- -3", {}, N(3)},
        {"+4 * -1", {}, N(-4)},
        {"1 + 2 == 3", {}, B(true)},
        {"1 < 2 == true", {}, B(true)},
        {"true or false and false", {}, B(true)},
        {"(true or false) and false", {}, B(false)},
        {"false and true xor true", {}, B(true)},
        {"true xor false and false", {}, B(true)},
        {"false xor true or true", {}, B(true)},
        {"not a == b", {{"a", N(1)}, {"b", N(1)}}, B(false)},
        {"!a && b", {{"a", B(false)}, {"b", B(true)}}, B(true)},
        {"a == !b", {{"a", B(false)}, {"b", B(true)}}, B(true)},
        {"!!a", {{"a", N(3)}}, B(true)},
        // words and symbols, any case
        {"TRUE AND Not false", {}, B(true)},
        {"a Or b", {{"a", B(false)}, {"b", B(true)}}, B(true)},
        {"a || b", {{"a", B(false)}, {"b", B(false)}}, B(false)},
        {"true XOR true", {}, B(false)},
        {"!(1 > 2)", {}, B(true)},
        {"x&&y", {{"x", B(true)}, {"y", B(true)}}, B(true)},
        // booleans as numbers, numbers as booleans
        {"flag == 1", {{"flag", B(true)}}, B(true)},
        {"flag + flag", {{"flag", B(true)}}, N(2)},
        {"flag > 0", {{"flag", B(false)}}, B(false)},
        {"true == 1", {}, B(true)},
        {"2 == true", {}, B(false)},
        {"count", {{"count", N(0.5)}}, N(0.5)},
        {"count and true", {{"count", N(0)}}, B(false)},
        {"count or false", {{"count", N(-1)}}, B(false)},
        {"not count", {{"count", N(2)}}, B(false)},
        {"score >= 2.5", {{"score", N(2.5)}}, B(true)},
        {"score != 2.5", {{"score", N(2.5)}}, B(false)},
        {"1.5 * 2", {}, N(3)},
        {".5 + 1e1 + 2.5E-1", {}, N(10.75)},
        {"7 <= 7 and 7 < 8 and 8 > 7 and 8 >= 8", {}, B(true)},
        // names never set: nothing, false and 0
        {"missing", {}, ExprValue{}},
        {"!missing", {}, B(true)},
        {"missing + 1", {}, N(1)},
        {"missing == 0", {}, B(true)},
        {"missing == false", {}, B(true)},
        {"level.stage_2 > 1", {{"level.stage_2", N(3)}}, B(true)},
        {"_x1 * 2", {{"_x1", N(4)}}, N(8)},
        // functions
        {"abs(-3)", {}, N(3)},
        {"ABS(-1) + Abs(1)", {}, N(2)},
        {"min(4, 2, 7)", {}, N(2)},
        {"max(1, x)", {{"x", N(5)}}, N(5)},
        {"max(1, 2) * 2", {}, N(4)},
        {"floor(2.7) + ceil(2.1)", {}, N(5)},
        {"floor(-2.5)", {}, N(-3)},
        {"round(2.5)", {}, N(3)},
        {"round(-2.5)", {}, N(-3)},
        {"round(3.14159, 2)", {}, N(3.14)},
        {"sqrt(16)", {}, N(4)},
        {"pow(2, 10)", {}, N(1024)},
        {"log(exp(2))", {}, N(2)},
        {"log(8, 2)", {}, N(3)},
        {"log10(1000)", {}, N(3)},
        {"sin(0) + cos(0) + tan(0)", {}, N(1)},
        {"clamp(15, 0, 10)", {}, N(10)},
        {"clamp(-1, 0, 10)", {}, N(0)},
        {"lerp(10, 20, 0.25)", {}, N(12.5)},
        {"lerp(0, 10, 2)", {}, N(20)},
        {"min(flag, 5)", {{"flag", B(true)}}, N(1)},
        {"max(1, 2) > 1 and abs(-1) == 1", {}, B(true)},
        // level-stat formulas and tutorial prerequisites
        {"lastValue", {{"lastValue", N(50)}}, N(50)},
        {"lastValue + (level - lastLevel) * 5",
         {{"level", N(7)}, {"lastLevel", N(5)}, {"lastValue", N(50)}},
         N(60)},
        {"lastValue * 1.15 ^ (level - lastLevel)",
         {{"level", N(7)}, {"lastLevel", N(5)}, {"lastValue", N(100)}},
         N(132.25)},
        {"drag_completed and not map_enabled", {{"drag_completed", B(true)}}, B(true)},
        {"drag_completed and not map_enabled",
         {{"drag_completed", B(true)}, {"map_enabled", B(true)}},
         B(false)},
        {"tutorial_completed", {{"tutorial_completed", B(true)}}, B(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh context for each row, because evaluation declares names and values set for one
        // row must not reach the next.
        ExpressionContext context;
        for (const auto& [name, value] : c.variables)
            context.Set(name, value);
        const ExprValue got = Expression::Parse(c.text).Evaluate(context);
        EXPECT_EQ(got.kind, c.expected.kind);
        if (c.expected.kind == Kind::Bool) {
            EXPECT_EQ(got.boolean, c.expected.boolean);
        } else if (c.expected.kind == Kind::Number) {
            // A small tolerance covers rows such as log(exp(2)) and 100 * 1.15 ^ 2, which need not
            // come out exact.
            EXPECT_NEAR(got.number, c.expected.number, 1e-9);
        }
    }
}

TEST(Expression, DeclaresUnknownNamesWithoutTouchingKnownOnes) {
    ExpressionContext context;
    context.Set("a", true);
    const Expression e = Expression::Parse("a or (b and abs(c) > 0)");
    EXPECT_TRUE(e.EvaluateBool(context)); // "or" stops early; every name is declared anyway
    EXPECT_TRUE(context.Has("b"));
    EXPECT_TRUE(context.Has("c"));
    // Declared without a value: Has answers true, yet the kind stays None, so the name still reads
    // as false or 0.
    EXPECT_EQ(context.Get("b").kind, Kind::None);
    EXPECT_EQ(context.Get("a").kind, Kind::Bool);
    EXPECT_TRUE(context.Get("a").boolean);
    EXPECT_FALSE(context.Has("abs")); // a function name is not a variable
}

TEST(Expression, ParsedOnceReadsVariablesAtEachEvaluation) {
    const Expression e = Expression::Parse("deliveries >= goal");
    ExpressionContext context;
    context.Set("goal", 3);
    // The goal is 3, so the answer turns true at the fourth pass; the loop leaves deliveries at 4,
    // which the copy below relies on.
    for (int deliveries = 0; deliveries < 5; ++deliveries) {
        context.Set("deliveries", deliveries);
        EXPECT_EQ(e.EvaluateBool(context), deliveries >= 3) << deliveries;
    }
    const Expression copy = e; // copies share the tree and keep working
    EXPECT_TRUE(copy.EvaluateBool(context));
    EXPECT_EQ(copy.text(), "deliveries >= goal");
}

TEST(Expression, ListsVariablesInOrderOfFirstAppearance) {
    const Expression e = Expression::Parse("b + a * b - max(c, a)");
    // Repeats of b and a are dropped, and max is left out, being a function.
    EXPECT_EQ(e.variables(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Expression, DefaultConstructedEvaluatesToNothing) {
    ExpressionContext context;
    const Expression e;
    EXPECT_EQ(e.Evaluate(context).kind, Kind::None);
    EXPECT_FALSE(e.EvaluateBool(context));
    EXPECT_FALSE(e.AsVariableComparison(context).has_value());
}

TEST(Expression, DivisionByZeroDoesNotThrow) {
    ExpressionContext context;
    // The name zero is never set, so it reads 0 and the division gives infinity.
    EXPECT_TRUE(std::isinf(Expression::Parse("1 / zero").EvaluateNumber(context)));
    EXPECT_FALSE(Expression::Parse("0 / 0").EvaluateBool(context)); // NaN reads false
    // NaN is not equal to itself, so the comparison is false although both sides are the same
    // text.
    EXPECT_FALSE(Expression::Parse("0 / 0 == 0 / 0").EvaluateBool(context));
}

TEST(Expression, SplitsVariableComparisons) {
    ExpressionContext context;
    context.Set("coins", 12);
    // The right side may be a whole expression and is evaluated, 10 + 5 to 15. The split reports
    // both sides and not the outcome, so it succeeds although 12 >= 15 is false.
    auto split = Expression::Parse("coins >= 10 + 5").AsVariableComparison(context);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->variable, "coins");
    EXPECT_EQ(split->op, ">=");
    EXPECT_EQ(split->variableValue, 12);
    EXPECT_EQ(split->compareValue, 15);

    auto unset = Expression::Parse("drag_count == 2").AsVariableComparison(context);
    ASSERT_TRUE(unset.has_value());
    EXPECT_EQ(unset->variableValue, 0);
    EXPECT_TRUE(context.Has("drag_count"));

    // A split needs a lone variable on the left of a single top-level comparison; a swapped order,
    // a bare name, a compound condition, or a sign or sum on the left gives no result.
    for (const char* text : {"10 < coins", "coins", "coins > 1 and true", "-coins > 1", "(coins + 1) > 2"})
        EXPECT_FALSE(Expression::Parse(text).AsVariableComparison(context).has_value()) << text;
}

struct ErrorCase {
    std::string text;
    // Counted from 0; text that ends too early is reported at its length, so "1 +" gives 3.
    std::size_t position;
    const char* problem;
};

TEST(Expression, ReportsParseErrorsWithProblemAndPosition) {
    // A wrong argument count points to the function's name, so x + clamp(1, 2) gives 4, and a
    // malformed number to its first character. The 300 brackets or signs fail at offset 256,
    // before the value inside is reached.
    const std::vector<ErrorCase> cases = {
        {"", 0, "empty expression"},
        {"   ", 3, "empty expression"},
        {"1 +", 3, "ended"},
        {"a and", 5, "ended"},
        {"(1 + 2", 6, "expected ')'"},
        {"1 + 2)", 5, "unexpected ')'"},
        {"1 2", 2, "unexpected '2'"},
        {"* 3", 0, "expected a value, found '*'"},
        {"a = 1", 2, "'=='"},
        {"a & b", 2, "'&&'"},
        {"a | b", 2, "'||'"},
        {"a # b", 2, "unexpected character '#'"},
        {"1.2.3", 0, "malformed number"},
        {"2x", 0, "malformed number"},
        {"1.", 0, "malformed number"},
        {"1e999", 0, "out of range"},
        {"foo(1)", 0, "unknown function 'foo'"},
        {"min()", 0, "takes at least 1 argument(s), got 0"},
        {"pow(1)", 0, "takes 2 argument(s), got 1"},
        {"round(1, 2, 3)", 0, "takes 1 to 2 argument(s), got 3"},
        {"x + clamp(1, 2)", 4, "takes 3 argument(s), got 2"},
        {"min(1,)", 6, "expected a value, found ')'"},
        {"max(1 2)", 6, "expected ')' or ','"},
        {std::string(300, '(') + "1" + std::string(300, ')'), 256, "nested too deeply"},
        {std::string(300, '-') + "1", 256, "nested too deeply"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Expression::Parse(c.text);
            // Reached only when Parse did not throw; without it a bad text that parses would pass
            // unnoticed.
            ADD_FAILURE() << "parsed without error";
        } catch (const engine::ExpressionError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            EXPECT_NE(message.find("at position " + std::to_string(c.position)), std::string::npos)
                << message;
            EXPECT_NE(message.find("\"" + c.text + "\""), std::string::npos) << message;
            EXPECT_EQ(e.position(), c.position);
        }
    }
}

TEST(Expression, RejectsChainsTooDeepToEvaluateSafely) {
    std::string chain = "a";
    // Additions group from the left, so each further + a puts the earlier ones one level lower in
    // the tree, with no brackets needed. With 400 of them Parse refuses the text rather than leave
    // the failure to evaluation.
    for (int i = 0; i < 400; ++i)
        chain += " + a";
    EXPECT_THROW(Expression::Parse(chain), engine::ExpressionError);
    std::string shorter = "a";
    for (int i = 0; i < 100; ++i)
        shorter += " + a";
    ExpressionContext context;
    context.Set("a", 1);
    // 100 additions join 101 terms, each worth 1.
    EXPECT_EQ(Expression::Parse(shorter).EvaluateNumber(context), 101);
}

} // namespace
