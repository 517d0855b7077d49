/*
 * Reads grid object templates from the JSON files of one resource folder. Each file becomes a
 * description with its action nodes; a file that fails adds its message to a problems list, and
 * the remaining files still load. The file's path is handed down through the readers so that
 * errors can name their place.
 */
#include "game/level/templates/grid_object_template_desc.h"

#include <exception>

#include "engine/json/json_read.h"
#include "engine/resources/resources.h"

namespace json = engine::json;

void ActionNodeTemplate::FromJson(const json::Json& in, const std::string& where) {
    json::ReadEnum(in, "actionType", actionType, ActionType::Empty, ActionType::EmployeePackagingActionNode,
                   where);
    json::Read(in, "rowOffsetIdx", rowOffsetIdx, where);
    json::Read(in, "colOffsetIdx", colOffsetIdx, where);
    json::Read(in, "occupationCapacity", occupationCapacity, where);
    json::Read(in, "totalActionCount", totalActionCount, where);
    json::Read(in, "showActionProgress", showActionProgress, where);
    json::Read(in, "isAvailable", isAvailable, where);
    json::Read(in, "productDefinitionName", productDefinitionName, where);
}

void GridObjectTemplateDesc::FromJson(const json::Json& in, const std::string& where) {
    if (!in.is_object()) json::ThrowKindMismatch(where, "object", in);
    json::Read(in, "component", component, where);
    // The component name is mandatory: a template without one fails as a whole.
    if (component.empty()) throw json::JsonError(json::Field(where, "component") + ": names no component");
    json::Read(in, "isWalkable", isWalkable, where);
    // Read into a list first so that the count can be checked: [0, 90, 0] is taken, while [0, 90]
    // fails with "got 2". An empty list leaves the angles as they were.
    std::vector<float> angles;
    json::Read(in, "eulerAngles", angles, where);
    if (!angles.empty()) {
        if (angles.size() != 3)
            throw json::JsonError(json::Field(where, "eulerAngles") + ": expected 3 numbers, got " +
                                  std::to_string(angles.size()));
        eulerAngles = {angles[0], angles[1], angles[2]};
    }
    json::Read(in, "animator", animator, where);
    json::Read(in, "actionNodes", actionNodes, where);
    source = in;
}

GridObjectTemplateFolder LoadGridObjectTemplateDescs(engine::Resources& resources) {
    GridObjectTemplateFolder folder;
    for (const std::string& path : resources.ListFolder(GridObjectTemplateDesc::Folder)) {
        const auto text = resources.LoadText(path);
        if (!text) continue; // not a text asset
        try {
            GridObjectTemplateDesc desc;
            // The name is the part after the last slash. Without a slash, npos + 1 wraps to 0 and
            // the whole path is kept.
            desc.name = path.substr(path.find_last_of('/') + 1);
            desc.file = path;
            desc.FromJson(json::ParseFile(*text, path), path);
            // Reached only if reading did not throw, so no half-read description gets into the
            // folder.
            folder.descs.push_back(std::move(desc));
        } catch (const std::exception& error) {
            folder.problems.emplace_back(error.what());
        }
    }
    return folder;
}
