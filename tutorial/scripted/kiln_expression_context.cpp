#include "tutorial/scripted/kiln_expression_context.h"

#include <cctype>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "tutorial/scripted/invariant_text.h"

namespace Kiln::FTUE {

void KilnExpressionContext::Initialize() {
    const std::vector<std::pair<std::string, std::string>> snapshot(_contextVars.begin(), _contextVars.end());
    for (const auto& [name, text] : snapshot) {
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
    TextMirror mirror;
    for (const auto& [name, text] : vars.items()) {
        std::string value;
        engine::json::ReadValue(text, value, engine::json::Field(varsWhere, name));
        mirror[name] = std::move(value);
    }
    _contextVars = std::move(mirror);
}

namespace Utils {
namespace {

bool IsIdentifier(std::string_view text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return text != "true" && text != "false" && text != "and" && text != "or" && text != "xor" &&
           text != "not";
}

// Position and length of the first comparison operator outside brackets, or npos.
std::pair<std::size_t, std::size_t> FindComparison(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth != 0) continue;
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if ((c == '=' || c == '!' || c == '<' || c == '>') && next == '=') return {i, 2};
        if (c == '<' || c == '>') return {i, 1};
    }
    return {std::string_view::npos, 0};
}

// Whether a logical operator joins parts of the text, which would make the whole statement not a comparison.
bool HasLogicalOperator(std::string_view text) {
    if (text.find_first_of("&|!") != std::string_view::npos) return true;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_') {
            std::size_t end = i;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            const std::string_view word = text.substr(i, end - i);
            if (word == "and" || word == "or" || word == "xor" || word == "not") return true;
            i = end;
        } else {
            ++i;
        }
    }
    return false;
}

} // namespace

bool ParsePrerequisite(const std::string& statement, engine::ExpressionContext& context, std::string& varName,
                       double& varValue, double& compValue) {
    varName.clear();
    varValue = compValue = 0.0;
    try {
        engine::Expression::Parse(statement); // only well-formed statements qualify
    } catch (const engine::ExpressionError&) {
        return false;
    }
    const std::string_view text(statement);
    const auto [at, length] = FindComparison(text);
    if (at == std::string_view::npos) return false;
    const std::string_view left = engine::TrimBlanks(text.substr(0, at));
    const std::string_view right = engine::TrimBlanks(text.substr(at + length));
    if (!IsIdentifier(left) || FindComparison(right).first != std::string_view::npos ||
        HasLogicalOperator(right))
        return false;
    try {
        const double rightValue = engine::Expression::Parse(right).EvaluateNumber(context);
        varName = std::string(left);
        varValue = context.Get(varName).AsNumber();
        compValue = rightValue;
        return true;
    } catch (const engine::ExpressionError&) {
        return false;
    }
}

} // namespace Utils
} // namespace Kiln::FTUE
