#pragma once
#include <string>

#include "engine/json/json.h"

// A level's stored reference to one product: the product id and the definition asset's name (the key
// of the product repository).
class ProductData {
public:
    std::string id;
    std::string name;

    ProductData() = default;
    ProductData(std::string id_, std::string name_) : id(std::move(id_)), name(std::move(name_)) {}

    // {"id", "name"}
    void ToJson(engine::json::Json& out) const;
    void FromJson(const engine::json::Json& in, const std::string& where);
    friend bool operator==(const ProductData&, const ProductData&) = default;
};
