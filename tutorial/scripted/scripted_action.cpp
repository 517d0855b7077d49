/*
 * Describes one authored action and answers typed questions about its metadata. Metadata is kept
 * as a list of text pairs, which is the form that is saved; the first lookup copies it into a
 * hash, and the getters convert the text they find there. FromJson discards that hash so the next
 * lookup rebuilds it.
 */
#include "tutorial/scripted/scripted_action.h"

#include "tutorial/scripted/invariant_text.h"

namespace Kiln::FTUE {

ScriptedAction::ScriptedAction(std::string actionId, std::string trigger, std::string dependencyFormula,
                               bool repeats, ActionType type, std::vector<MetadataEntry> metadata)
    : _actionId(std::move(actionId)), _type(type), _metadata(std::move(metadata)),
      _dependencyFormula(std::move(dependencyFormula)), _trigger(std::move(trigger)), _repeats(repeats) {}

// Runs from const getters yet writes to the object, so a first lookup must not overlap with
// another on a different thread. For a repeated key the later entry wins.
void ScriptedAction::PopuplateHash() const {
    if (_hashBuilt) return;
    for (const auto& entry : _metadata)
        _metaDataHash[entry.key] = entry.value;
    _hashBuilt = true;
}

const std::string* ScriptedAction::Find(const std::string& dataKey) const {
    PopuplateHash();
    auto it = _metaDataHash.find(dataKey);
    // Points into the hash, so it is valid only until FromJson clears it.
    return it == _metaDataHash.end() ? nullptr : &it->second;
}

double ScriptedAction::GetNumber(const std::string& dataKey) const {
    const std::string* text = Find(dataKey);
    // Missing keys and unreadable text both give 0: "2.5" gives 2.5, "abc" gives 0.
    return text ? ParseNumberText(*text).value_or(0.0) : 0.0;
}

std::string ScriptedAction::GetString(const std::string& dataKey) const {
    const std::string* text = Find(dataKey);
    return text ? *text : std::string();
}

bool ScriptedAction::GetBool(const std::string& dataKey) const {
    const std::string* text = Find(dataKey);
    // Only true/false text counts, so "1" gives false.
    return text ? ParseBoolText(*text).value_or(false) : false;
}

void MetadataEntry::ToJson(Json& out) const {
    engine::json::Write(out, "key", key);
    engine::json::Write(out, "value", value);
}

void MetadataEntry::FromJson(const Json& in, const std::string& where) {
    engine::json::Read(in, "key", key, where);
    engine::json::Read(in, "value", value, where);
}

void ScriptedAction::ToJson(Json& out) const {
    using engine::json::Write;
    Write(out, "_actionId", _actionId);
    Write(out, "_type", _type);
    Write(out, "_metadata", _metadata);
    Write(out, "_dependencyFormula", _dependencyFormula);
    Write(out, "_trigger", _trigger);
    Write(out, "_repeats", _repeats);
}

void ScriptedAction::FromJson(const Json& in, const std::string& where) {
    using engine::json::Read;
    Read(in, "_actionId", _actionId, where);
    Read(in, "_type", _type, where);
    Read(in, "_metadata", _metadata, where);
    Read(in, "_dependencyFormula", _dependencyFormula, where);
    Read(in, "_trigger", _trigger, where);
    Read(in, "_repeats", _repeats, where);
    // Without this, lookups after a reload would still answer from the previous metadata.
    _metaDataHash.clear();
    _hashBuilt = false;
}

} // namespace Kiln::FTUE
