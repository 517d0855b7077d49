/*
 * Converts a product definition between its JSON file and its members. Load finds the text by
 * asset name, parses it and lets FromJson fill a new object, turning a failure into a log line and
 * an empty result. FromJson itself throws, with the field's path in the message. ToJson writes the
 * same nested layout that FromJson expects.
 */
#include "game/state/product_definition_file.h"

#include <exception>
#include <vector>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/resources/resources.h"

namespace json = engine::json;

namespace {

json::Json VectorJson(const glm::vec3& v) {
    return json::Json::array({json::FloatForJson(v.x), json::FloatForJson(v.y), json::FloatForJson(v.z)});
}

// An absent or empty list leaves out unchanged, while any other length than three is an error: [1,
// 2] fails with "expected 3 numbers, got 2".
void ReadVector(const json::Json& in, const char* key, glm::vec3& out, const std::string& where) {
    std::vector<float> values;
    json::Read(in, key, values, where);
    if (values.empty()) return;
    if (values.size() != 3)
        throw json::JsonError(json::Field(where, key) + ": expected 3 numbers, got " +
                              std::to_string(values.size()));
    out = {values[0], values[1], values[2]};
}

// Works for any type with a matching FromJson. An absent or null member leaves the stat as it was.
template <class Stat>
void ReadStat(const json::Json& in, const char* key, Stat& stat, const std::string& where) {
    const auto it = in.find(key);
    if (it == in.end() || it->is_null()) return;
    stat.FromJson(*it, json::Field(where, key));
}

} // namespace

void ProductDefinitionFile::ToJson(json::Json& out) const {
    json::Write(out, "$type", std::string(TypeValue));
    json::Write(out, "title", title);
    json::Write(out, "icon", icon);
    json::Write(out, "productItemPrefab", productItemPrefab);
    json::Write(out, "useCustomBounds", useCustomBounds);
    out["customBounds"] = {{"center", VectorJson(customBoundsCenter)},
                           {"size", VectorJson(customBoundsSize)}};
    json::Json data = json::Json::object();
    json::Write(data, "_productId", productId);
    // Indexing with a new key adds the member, and the stat then writes itself into it.
    productPrice.ToJson(data["_productPrice"]);
    availability.ToJson(data["_availability"]);
    // This moves data away, so members of the nested object must be added before it.
    out["_productData"] = std::move(data);
    // No target is written as an explicit null, which FromJson reads back as no target.
    out["_conversionTarget"] = conversionTarget ? json::Json(*conversionTarget) : json::Json(nullptr);
    json::Write(out, "initialLevel", initialLevel);
}

void ProductDefinitionFile::FromJson(const json::Json& in, const std::string& where) {
    std::string type;
    json::Read(in, "$type", type, where);
    // Checked before the other fields, so a file of another type is refused before any member has
    // been assigned.
    if (type != TypeValue)
        throw json::JsonError(json::Field(where, "$type") + ": expected \"" + TypeValue + "\", got " +
                              (type.empty() ? std::string("nothing") : "\"" + type + "\""));
    json::Read(in, "title", title, where);
    json::Read(in, "icon", icon, where);
    json::Read(in, "productItemPrefab", productItemPrefab, where);
    json::Read(in, "useCustomBounds", useCustomBounds, where);
    // Absent or null bounds keep the present centre and size; useCustomBounds is stored separately
    // and isn't affected.
    if (const auto bounds = in.find("customBounds"); bounds != in.end() && !bounds->is_null()) {
        const std::string at = json::Field(where, "customBounds");
        if (!bounds->is_object())
            throw json::JsonError(at + ": expected object, got " + json::KindName(*bounds));
        ReadVector(*bounds, "center", customBoundsCenter, at);
        ReadVector(*bounds, "size", customBoundsSize, at);
    }
    if (const auto data = in.find("_productData"); data != in.end() && !data->is_null()) {
        const std::string at = json::Field(where, "_productData");
        if (!data->is_object()) throw json::JsonError(at + ": expected object, got " + json::KindName(*data));
        json::Read(*data, "_productId", productId, at);
        ReadStat(*data, "_productPrice", productPrice, at);
        ReadStat(*data, "_availability", availability, at);
    }
    if (const auto target = in.find("_conversionTarget"); target != in.end() && !target->is_null()) {
        // conversionTarget is optional, so the text goes into a plain string first and the member
        // is set only when the file names a target.
        std::string name;
        json::Read(in, "_conversionTarget", name, where);
        conversionTarget = name;
    }
    json::Read(in, "initialLevel", initialLevel, where);
}

std::optional<ProductDefinitionFile> ProductDefinitionFile::Load(engine::Resources& resources,
                                                                 const std::string& assetName) {
    // The path serves both to find the resource and as the start of error messages, so a logged
    // failure names its asset.
    const std::string path = std::string(Folder) + "/" + assetName;
    const auto text = resources.LoadText(path);
    auto report = [](const std::string& line) {
        // The message goes in as an argument, not as the format, because it can quote file text
        // containing braces.
        if (engine::Engine::HasCurrent()) engine::Engine::Current().log().Error("{0}", line);
    };
    if (!text) {
        report(path + ": no such product definition");
        return std::nullopt;
    }
    // Catches std::exception and not just JsonError, so other failures while reading also end in
    // an empty result. The half-filled object is discarded with the block.
    try {
        ProductDefinitionFile file;
        // The asset name isn't part of the JSON, so it has to be set here.
        file.assetName = assetName;
        file.FromJson(json::ParseFile(*text, path), path);
        return file;
    } catch (const std::exception& error) {
        report(error.what());
        return std::nullopt;
    }
}
