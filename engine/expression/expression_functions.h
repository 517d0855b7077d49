#pragma once
// The math functions an expression may call. Internal to the expression module.
#include <cstddef>
#include <string_view>

namespace engine::expr {

struct MathFunction {
    std::string_view name;
    std::size_t minArgs;
    std::size_t maxArgs;
    double (*apply)(const double* args, std::size_t count);
};

// The function of that name (any letter case), or null.
const MathFunction* FindMathFunction(std::string_view name);

} // namespace engine::expr
