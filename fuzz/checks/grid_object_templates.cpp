// A template file of Templates/ (the first byte picks which): a grid-object template, read by the template
// folder's loader and built as a level builds it, or the forklift's actor file, read when the station
// templates register. Nothing escapes; a refusal names the file; a built template carries its authored
// action nodes, its grid object and finite placements; a forklift moves at a speed it can arrive at and
// carries a crate count an int holds.
#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_support.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/level/templates/station_factories.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/grid_object.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplate = "FuzzTemplate";
constexpr const char* kForkliftFile = "Templates/Actors/ForkliftEmployee";

bool FiniteTurn(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void RequireFinitePlacements(const engine::Transform& part, std::string_view input) {
    Require(FiniteTurn(part.localRotation) && std::isfinite(part.localPosition.x) &&
                std::isfinite(part.localPosition.y) && std::isfinite(part.localPosition.z),
            "every part is placed at a finite point and turn", input);
    for (std::size_t i = 0; i < part.childCount(); ++i)
        RequireFinitePlacements(*part.GetChild(i), input);
}

// Every error logged names the file.
void RequireErrorsName(const engine::LogCapture& log, const std::string& file, std::string_view input) {
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error)
            Require(line.text.find(file) != std::string::npos, "every error names the template's file",
                    input);
}

void CheckGridObjectTemplate(std::string_view input, engine::LogCapture& log) {
    // A content folder of its own, holding this one template.
    static const fs::path content = ScratchFolder() / "templates";
    const fs::path folder = content / "Resources" / GridObjectTemplateDesc::Folder;
    fs::create_directories(folder);
    std::ofstream(folder / (std::string(kTemplate) + ".json"), std::ios::binary)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    engine::Resources resources(content.string());
    const std::string file = std::string(GridObjectTemplateDesc::Folder) + "/" + kTemplate;

    const GridObjectTemplateFolder read = LoadGridObjectTemplateDescs(resources);
    Require(read.descs.size() + read.problems.size() == 1, "the file is read or refused", input);
    if (!read.problems.empty()) {
        Require(read.problems[0].starts_with(file), "a refusal names the file", input);
        return;
    }
    const GridObjectTemplateDesc& desc = read.descs[0];
    Require(desc.name == kTemplate && desc.file == file && !desc.component.empty(),
            "a template is named after its file and names its component", input);

    RegisterGridObjectTemplates(read);
    const ScopedObject built(engine::GameObject::Instantiate(kTemplate));
    Require(built.get() && built->name() == kTemplate, "a registered template builds", input);
    const std::vector<ActionNode*> nodes = built->GetComponents<ActionNode>();
    Require(nodes.size() >= desc.actionNodes.size(), "every authored action node is built", input);
    for (std::size_t i = 0; i < desc.actionNodes.size(); ++i)
        Require(nodes[i]->actionType == desc.actionNodes[i].actionType &&
                    nodes[i]->rowOffsetIdx == desc.actionNodes[i].rowOffsetIdx &&
                    nodes[i]->colOffsetIdx == desc.actionNodes[i].colOffsetIdx &&
                    nodes[i]->occupationCapacity == desc.actionNodes[i].occupationCapacity,
                "action nodes keep their authored order and values", input);
    const auto* gridObject = built->GetComponent<GridObject>();
    Require(gridObject && gridObject->isWalkable == desc.isWalkable, "a template carries its grid object",
            input);
    RequireFinitePlacements(*built->transform(), input);
    RequireErrorsName(log, file, input);
}

// Registers the station templates from the shipped forklift again once the input's is gone, for whatever
// runs next.
struct ShippedForkliftAfterwards {
    ~ShippedForkliftAfterwards() { RegisterStationTemplates(); }
};

void CheckForkliftFile(std::string_view input, engine::LogCapture& log) {
    const ShippedForkliftAfterwards restore;
    const AssetOverride asset(kForkliftFile, input);
    RegisterStationTemplates();
    const ScopedObject built(engine::GameObject::Instantiate(ForkliftEmployeeActor::TemplateName));
    auto* forklift = built.get() ? built->GetComponent<ForkliftEmployeeActor>() : nullptr;
    Require(forklift != nullptr, "the forklift template builds a forklift", input);
    RequireErrorsName(log, kForkliftFile, input);
    const double speed = forklift->actorSpeed.Value();
    const double loading = forklift->_loadingDuration.Value();
    const double capacity = forklift->_capacity.Value();
    Require(std::isfinite(speed) && speed > 0.0, "a forklift moves at a finite speed above 0", input);
    Require(std::isfinite(loading) && loading >= 0.0, "loading a crate takes a finite time", input);
    Require(capacity >= 0.0 && capacity <= std::numeric_limits<std::int32_t>::max(),
            "a forklift carries a crate count an int holds", input);
    forklift->SetSkin(-1); // a skin that names no template is logged, never built
}

} // namespace

int CheckGridObjectTemplates(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::Engine& engine = FuzzEngine();
    const std::string_view input = Text(data + 1, size - 1);
    engine::LogCapture log(engine.log());
    try {
        if (data[0] % 2 == 0)
            CheckGridObjectTemplate(input, log);
        else
            CheckForkliftFile(input, log);
    } catch (const std::exception& error) {
        Require(false, std::string("reading and building let no exception out: ") + error.what(), input);
    }
    return 0;
}

} // namespace fuzz
