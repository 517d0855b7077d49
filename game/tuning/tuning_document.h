#pragma once
#include <optional>
#include <string>

#include "engine/json/json.h"
#include "game/tuning/tuning_fields.h"

// A level file as the tuning panel edits it: the text as saved, and the document with the edits made
// since. Written back in the file's own form (two-space indent, the members in their order), so a save
// changes only the lines of the numbers edited.
class TuningDocument {
public:
    // `path` is the resource path ("Levels/level1"); the text must be a JSON object.
    TuningDocument(std::string path, const std::string& text);

    const std::string& path() const { return _path; }
    std::string file() const { return _path + ".json"; }
    const engine::json::Json& json() const { return _edited; }

    double Value(const TuningField& field) const;
    bool Edited(const TuningField& field) const;
    bool AnyEdited() const { return _edited != _saved; }

    // The document with the field moved by `steps` steps (and the numbers that move with it); none, and
    // `problem` naming file and field, when that would take it below the field's minimum.
    std::optional<engine::json::Json> Stepped(const TuningField& field, int steps,
                                              std::string& problem) const;
    void Take(engine::json::Json edited) { _edited = std::move(edited); }
    // The edits are in the file now.
    void MarkSaved() { _saved = _edited; }

    // The edited document as the file's text.
    std::string Text() const { return TextOf(_edited); }
    static std::string TextOf(const engine::json::Json& json) { return json.dump(2) + "\n"; }

private:
    std::string _path;
    engine::json::Json _saved;
    engine::json::Json _edited;
};
