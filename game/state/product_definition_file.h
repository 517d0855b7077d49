#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/json/json.h"
#include "game/economy/stats/fixed_stat.h"

namespace engine {
class Resources;
}

// The stored form of one product definition asset, "ProductDefinitions/<asset name>":
//   {"$type": "ProductDefinitionQZ, Crateworks", "title", "icon", "productItemPrefab", "useCustomBounds",
//    "customBounds": {"center": [x, y, z], "size": [x, y, z]},
//    "_productData": {"_productId", "_productPrice": {"_baseValue"}, "_availability": {"_baseValue"}},
//    "_conversionTarget": asset name of the crate product or null, "initialLevel"}
// The asset's name is its file name; the product definition is built from this record.
class ProductDefinitionFile {
public:
    static constexpr const char* TypeValue = "ProductDefinitionQZ, Crateworks";
    static constexpr const char* Folder = "ProductDefinitions";

    std::string assetName; // not stored: the file name
    std::string title;
    std::string icon;              // sprite resource path
    std::string productItemPrefab; // template of one item
    bool useCustomBounds = false;
    glm::vec3 customBoundsCenter{0.0f};
    glm::vec3 customBoundsSize{0.0f};
    std::string productId;
    Kiln::EffectsSystem::FixedStat productPrice; // "product_profit": money per crate packed from it
    Kiln::EffectsSystem::FixedStat availability; // "availability": put on trucks while above 0
    std::optional<std::string> conversionTarget; // the crate product's asset name
    std::int32_t initialLevel = 0;

    void ToJson(engine::json::Json& out) const;
    // Requires "$type" TypeValue; throws engine::json::JsonError (or another std::exception) naming the
    // field.
    void FromJson(const engine::json::Json& in, const std::string& where);

    // Reads "ProductDefinitions/<assetName>"; empty, with the reason logged, when missing or unreadable.
    static std::optional<ProductDefinitionFile> Load(engine::Resources& resources,
                                                     const std::string& assetName);
};
