/*
 * Holds a level's JSON twice, as saved and as edited, and works out single edits. Stepped returns
 * a changed copy and leaves the document as it is; the step counts only once that copy is passed
 * to Take.
 */
#include "game/tuning/tuning_document.h"

#include <cmath>

#include "engine/core/invariant_text.h"

namespace {

using Json = engine::json::Json;

// Decimals enough to write the step exactly: 0.05 has two.
int DecimalsOf(double step) {
    int decimals = 0;
    while (decimals < 6 &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    return decimals;
}

// The number as stored: a whole number stays an integer in the file when it was one.
void Store(Json& at, double value, int decimals) {
    if (at.is_number_integer()) {
        at = static_cast<std::int64_t>(std::llround(value));
        return;
    }
    // Rounds to the step's decimals so that sums don't drift in the file: 0.1 + 0.2 is stored as
    // 0.3.
    const double scale = std::pow(10.0, decimals);
    at = std::round(value * scale) / scale;
}

} // namespace

TuningDocument::TuningDocument(std::string path, const std::string& text)
    : _path(std::move(path)), _saved(Json::parse(text)), _edited(_saved) {}

double TuningDocument::Value(const TuningField& field) const {
    return _edited.contains(field.at) ? _edited.at(field.at).get<double>() : 0.0;
}

bool TuningDocument::Edited(const TuningField& field) const {
    return !_saved.contains(field.at) || _saved.at(field.at) != _edited.at(field.at);
}

std::optional<Json> TuningDocument::Stepped(const TuningField& field, int steps, std::string& problem) const {
    const double before = Value(field);
    const double after = before + steps * field.step;
    // The tolerance lets rounding error pass: 0.3 - 2 * 0.1 comes out just under a minimum of 0.1
    // and is still accepted.
    if (after < field.minimum - 1e-9) {
        problem = _path + ": " + field.name + ": " + field.label + " can't go below " +
                  engine::FormatInvariant(field.minimum);
        return std::nullopt;
    }
    Json edited = _edited;
    const int decimals = DecimalsOf(field.step);
    Store(edited.at(field.at), after, decimals);
    // Linked numbers follow only while they equal the old value: at a price of 500 a gift of 500
    // moves along, one of 300 stays.
    for (const auto& also : field.alsoAt)
        if (edited.contains(also) && edited.at(also).is_number() && edited.at(also).get<double>() == before)
            Store(edited.at(also), after, decimals);
    return edited;
}
