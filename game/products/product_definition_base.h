#pragma once
#include <memory>
#include <string>

#include "game/products/bounds.h"

namespace engine {
class Transform;
}

class ProductItem;

// The look of a product: the template of one item, its title and icon, and the box items are stacked by.
// Definitions are held by shared pointer (the repository owns them), so an item can keep its own.
class ProductDefinitionBase : public std::enable_shared_from_this<ProductDefinitionBase> {
public:
    ProductDefinitionBase() = default;
    // A copy is a separate definition with the same authored values.
    ProductDefinitionBase(const ProductDefinitionBase&) = default;
    ProductDefinitionBase& operator=(const ProductDefinitionBase&) = default;
    virtual ~ProductDefinitionBase() = default;

    std::string name;              // the asset's name: the repository's key
    std::string productItemPrefab; // template name of one item
    std::string title;
    std::string icon; // sprite resource path
    bool useCustomBounds = false;
    Bounds customBounds;

    // An instance of productItemPrefab under `parent` with a ProductItem naming this definition; null (and
    // logged) when the template isn't registered. The definition must be held by a shared pointer.
    virtual ProductItem* Generate(engine::Transform* parent);
};
