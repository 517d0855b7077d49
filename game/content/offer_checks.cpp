/*
 * Checks the three offers files and then what each level must provide for them. OfferTemplates
 * finds the problems in the files themselves, and these are sorted into one report per file. The
 * mascot description is then read once and held against the levels in order, pairing its products
 * with its booster ids by position. If that description cannot be read, the level part is left
 * out, as there is nothing to compare with.
 */
#include "game/content/offer_checks.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "game/level/offers/offer_templates.h"

namespace {

namespace json = engine::json;

constexpr int kFirstMascotLevel = 2; // the game's level number; the first file is level 0

// A text shorter than the prefix simply compares unequal; no length test is needed before the
// call.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The booster with the id in a level's availableBoosters, or null.
const json::Json* FindBooster(const json::Json& boosters, const std::string& id) {
    // is_object() is tested first so that value() is called on objects alone. The result points
    // into the given array and is valid as long as that array is.
    for (const json::Json& booster : boosters)
        if (booster.is_object() && booster.value("_id", std::string()) == id) return &booster;
    return nullptr;
}

// Looks at effect 0 and no other. A booster of any unexpected form gives an empty string, which
// cannot equal the non-empty product id it is compared with in CheckLevel.
std::string FirstCondition(const json::Json& booster) {
    const auto effects = booster.find("_effects");
    if (effects == booster.end() || !effects->is_array() || effects->empty() || !(*effects)[0].is_object())
        return {};
    return (*effects)[0].value("condition", std::string());
}

bool RaisesParkingAssistant(const json::Json& booster) {
    const auto effects = booster.find("_effects");
    if (effects == booster.end() || !effects->is_array()) return false;
    for (const json::Json& effect : *effects)
        if (auto modifiers = effect.find("modifiers"); modifiers != effect.end() && modifiers->is_array())
            for (const json::Json& modifier : *modifiers)
                if (modifier.is_object() && modifier.value("statId", std::string()) == "parking_assistant")
                    return true;
    return false;
}

// Applies two rules to one level: its first booster must raise the parking assistant, and from the
// first mascot level on, each listed product the mascot knows needs its booster. An empty booster
// list passes the first rule but fails the second for each such product.
void CheckLevel(const json::Json& level, const std::string& file, int levelNo,
                const OfferTemplates::MascotDesc& mascot, std::vector<std::string>& problems) {
    const json::Json* data =
        level.is_object() && level.contains("gameData") ? &level.at("gameData") : nullptr;
    if (!data || !data->is_object()) return; // the level check reports its form
    // A named empty array, so that the reference below has something to bind to when the level has
    // no booster list. Both branches are const lvalues, so the list is not copied.
    const json::Json none = json::Json::array();
    const json::Json& boosters =
        data->contains("availableBoosters") && data->at("availableBoosters").is_array()
            ? data->at("availableBoosters")
            : none;
    if (!boosters.empty() && !RaisesParkingAssistant(boosters[0]))
        problems.push_back(file +
                           ": availableBoosters[0]: the parking assistant hires the first booster, which "
                           "raises no \"parking_assistant\"");
    if (levelNo < kFirstMascotLevel || !data->contains("_productData") ||
        !data->at("_productData").is_array())
        return;
    for (const json::Json& product : data->at("_productData")) {
        const std::string id = product.is_object() ? product.value("id", std::string()) : std::string();
        // The position found here is also the index of the booster: a product at products[1] needs
        // the booster boosterIds[1]. Products the mascot does not know ask for nothing.
        const auto it = std::find(mascot.products.begin(), mascot.products.end(), id);
        if (id.empty() || it == mascot.products.end()) continue;
        const std::size_t i = static_cast<std::size_t>(it - mascot.products.begin());
        if (i >= mascot.boosterIds.size()) continue; // the mascot file's own problem
        const std::string& boosterId = mascot.boosterIds[i];
        const json::Json* booster = FindBooster(boosters, boosterId);
        if (!booster) {
            problems.push_back(file + ": availableBoosters: no " + Quoted(boosterId) +
                               " for the mascot's product " + Quoted(id));
            continue;
        }
        if (FirstCondition(*booster) != id)
            problems.push_back(file + ": availableBoosters[" + Quoted(boosterId) +
                               "]._effects[0].condition: expected the product id " + Quoted(id));
    }
}

} // namespace

std::vector<FileReport> CheckOfferContent(engine::Resources& resources,
                                          const std::vector<std::string>& levelNames) {
    std::vector<FileReport> reports;
    // Fetched once for the three files and then split by prefix. The colon is part of the prefix,
    // so a file name that begins like another cannot pick up its lines.
    const std::vector<std::string> problems = OfferTemplates::Problems(resources);
    for (const char* file :
         {OfferTemplates::MascotFile, OfferTemplates::MoneyBagFile, OfferTemplates::PlacesFile}) {
        FileReport report{file, {}};
        for (const std::string& problem : problems)
            if (StartsWith(problem, std::string(file) + ":")) report.problems.push_back(problem);
        // Added even when it holds no problems, so the file still appears in the result as ok.
        reports.push_back(std::move(report));
    }
    OfferTemplates::MascotDesc mascot;
    if (const auto json = resources.LoadJson(OfferTemplates::MascotFile)) {
        try {
            mascot.Read(*json, OfferTemplates::MascotFile);
        } catch (const json::JsonError&) {
            return reports; // reported above
        }
    }
    // The level number is the position in levelNames. Reordering the names therefore changes which
    // levels must have mascot boosters, and an unreadable level still uses up its number.
    for (std::size_t levelNo = 0; levelNo < levelNames.size(); ++levelNo) {
        const std::string file = "Levels/" + levelNames[levelNo];
        std::vector<std::string> found;
        // Covers the check as well as the loading: if either throws, what was found so far for
        // this level is dropped.
        try {
            if (const auto level = resources.LoadJson(file))
                CheckLevel(*level, file, static_cast<int>(levelNo), mascot, found);
        } catch (const std::exception&) {
            continue; // unreadable: the level check reports it
        }
        // Levels differ from the offers files here: one without problems adds no report.
        if (!found.empty()) reports.push_back(FileReport{file, std::move(found)});
    }
    return reports;
}
