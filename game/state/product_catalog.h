#pragma once
#include <memory>
#include <string>

#include "game/state/product_data.h"

class ProductDefinitionQZ;
using ProductDefinitionPtr = std::shared_ptr<ProductDefinitionQZ>;

// How the level model reaches the product repository, which belongs to the playfield layer. The
// repository installs itself here; while nothing is installed, every lookup finds nothing.
class IProductCatalog {
public:
    virtual ~IProductCatalog() = default;
    // The definition asset named `name` itself (getOriginal) or the shared working copy the catalog keeps
    // for the running game; empty when there is no such definition.
    virtual ProductDefinitionPtr Get(const std::string& name, bool getOriginal) = 0;
    // The stored reference to a definition: its product id and its asset name.
    virtual ProductData Describe(const ProductDefinitionQZ& definition) const = 0;
};

class ProductCatalog {
public:
    // nullptr uninstalls. The catalog must outlive its installation.
    static void Install(IProductCatalog* catalog);
    static IProductCatalog* Current();
};
