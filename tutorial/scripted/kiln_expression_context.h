#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/expression/expression.h"
#include "tutorial/scripted/ftue_json.h"

namespace Kiln::FTUE {

// The tutorial variables. Every variable set through this class has a text mirror, which is what is saved;
// Initialize rebuilds the variables from the mirror after a load.
class KilnExpressionContext : public engine::ExpressionContext {
public:
    using TextMirror = nlohmann::ordered_map<std::string, std::string>;

    void Initialize();
    void SetVariable(const std::string& name, bool value);
    void SetVariable(const std::string& name, double value);

    const TextMirror& ContextVars() const { return _contextVars; }

    void ToJson(Json& out) const;
    // Reads the mirror only; Initialize then rebuilds the variables from it.
    void FromJson(const Json& in, const std::string& where);

private:
    void Mirror(const std::string& name, std::string text);

    TextMirror _contextVars;
};

namespace Utils {

// For a comparison whose left side is a plain variable ("coins >= 3"): the variable's name, its current
// value as a number and the value of the right side. Anything else gives false with "", 0 and 0.
bool ParsePrerequisite(const std::string& statement, engine::ExpressionContext& context, std::string& varName,
                       double& varValue, double& compValue);

} // namespace Utils
} // namespace Kiln::FTUE
