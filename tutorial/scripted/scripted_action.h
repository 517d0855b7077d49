#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tutorial/scripted/ftue_json.h"

namespace Kiln::FTUE {

// Selects the tracker that follows a started action (distinct from the grid's action types).
enum class ActionType : std::int32_t {
    Custom = 0,
    Production = 1,
    Serve = 2,
    Reveal = 3,
    Construct = 4,
    PhotoGuest = 5,
    PhotoCouple = 6,
    Disaster = 7,
};

struct MetadataEntry {
    std::string key;
    std::string value;

    void ToJson(Json& out) const;
    void FromJson(const Json& in, const std::string& where);
};

// One authored tutorial step. Its id is also the tutorial variable recording its completion and the
// trigger fired when it completes, so ids are plain identifiers.
class ScriptedAction {
public:
    ScriptedAction() = default;
    ScriptedAction(std::string actionId, std::string trigger, std::string dependencyFormula = "",
                   bool repeats = false, ActionType type = ActionType::Custom,
                   std::vector<MetadataEntry> metadata = {});

    const std::string& ActionId() const { return _actionId; }
    ActionType Type() const { return _type; }
    const std::string& DependencyFormula() const { return _dependencyFormula; }
    const std::string& Trigger() const { return _trigger; }
    bool Repeats() const { return _repeats; }
    const std::vector<MetadataEntry>& Metadata() const { return _metadata; }

    // Step parameters: 0, "" or false when the key is missing or its text does not parse.
    double GetNumber(const std::string& dataKey) const;
    std::string GetString(const std::string& dataKey) const;
    bool GetBool(const std::string& dataKey) const;

    // Field layout of the configuration; members missing from the JSON keep their current values.
    void ToJson(Json& out) const;
    void FromJson(const Json& in, const std::string& where);

private:
    void PopuplateHash() const;
    const std::string* Find(const std::string& dataKey) const;

    std::string _actionId;
    ActionType _type = ActionType::Custom;
    std::vector<MetadataEntry> _metadata;
    std::string _dependencyFormula;
    std::string _trigger;
    bool _repeats = false;
    mutable std::map<std::string, std::string> _metaDataHash; // built on first use; later keys win
    mutable bool _hashBuilt = false;
};

} // namespace Kiln::FTUE
