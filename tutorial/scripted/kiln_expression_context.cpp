/*
 * Keeps each tutorial variable twice: as a typed value for evaluating expressions and as text for
 * saving. SetVariable writes both sides, ToJson and FromJson handle just the text, and Initialize
 * must follow FromJson to recreate the typed values. ParsePrerequisite is separate and takes a
 * simple comparison apart.
 */
#include "tutorial/scripted/kiln_expression_context.h"

#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "tutorial/scripted/invariant_text.h"

namespace Kiln::FTUE {

void KilnExpressionContext::Initialize() {
    // SetVariable writes to the mirror, so the loop walks a copy.
    const std::vector<std::pair<std::string, std::string>> snapshot(_contextVars.begin(), _contextVars.end());
    for (const auto& [name, text] : snapshot) {
        // Boolean text is tried before numbers: "True" becomes a boolean and "2.5" a number. Text
        // that is neither is logged and sets no variable, but stays in the mirror and is saved
        // again.
        if (auto b = ParseBoolText(text))
            SetVariable(name, *b);
        else if (auto n = ParseNumberText(text))
            SetVariable(name, *n);
        else
            engine::Engine::Current().log().Error("Can not parse context variable \"{0}\", value: \"{1}\"",
                                                  name, text);
    }
}

void KilnExpressionContext::SetVariable(const std::string& name, bool value) {
    // Calling Set alone would change the value for formulas but leave the saved text behind.
    Set(name, value);
    Mirror(name, FormatBoolText(value));
}

void KilnExpressionContext::SetVariable(const std::string& name, double value) {
    Set(name, value);
    Mirror(name, FormatNumberText(value));
}

void KilnExpressionContext::Mirror(const std::string& name, std::string text) {
    _contextVars[name] = std::move(text);
}

void KilnExpressionContext::ToJson(Json& out) const {
    Json vars = Json::object();
    for (const auto& [name, text] : _contextVars)
        vars[name] = text;
    out["_contextVars"] = std::move(vars);
}

void KilnExpressionContext::FromJson(const Json& in, const std::string& where) {
    const std::string varsWhere = engine::json::Field(where, "_contextVars");
    Json vars = Json::object();
    engine::json::Read(in, "_contextVars", vars, where);
    if (!vars.is_object()) engine::json::ThrowKindMismatch(varsWhere, "object", vars);
    // Filled aside, so a bad value leaves the present mirror unchanged.
    TextMirror mirror;
    for (const auto& [name, text] : vars.items()) {
        std::string value;
        engine::json::ReadValue(text, value, engine::json::Field(varsWhere, name));
        mirror[name] = std::move(value);
    }
    _contextVars = std::move(mirror);
}

namespace Utils {

// The parsed tree says what the statement is, so brackets, negations on the right and dotted names need
// no text scanning of their own.
bool ParsePrerequisite(const std::string& statement, engine::ExpressionContext& context, std::string& varName,
                       double& varValue, double& compValue) {
    // Cleared up front so that both false returns leave the documented empty results.
    varName.clear();
    varValue = compValue = 0.0;
    std::optional<engine::Expression::VariableComparison> comparison;
    try {
        comparison = engine::Expression::Parse(statement).AsVariableComparison(context);
    } catch (const engine::ExpressionError&) {
        return false;
    }
    if (!comparison) return false;
    // With coins at 5, "coins >= 3" gives "coins", 5 and 3. The return value says that the
    // statement has this form, not that the comparison holds.
    varName = comparison->variable;
    varValue = comparison->variableValue;
    compValue = comparison->compareValue;
    return true;
}

} // namespace Utils
} // namespace Kiln::FTUE
