#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/products/product_definition_base.h"
#include "game/products/qz_product_data.h"
#include "game/state/product_catalog.h"

class ProductDefinitionFile;

// This game's product definition: the look, the game data, and the crate product that packaging turns
// this raw product into.
class ProductDefinitionQZ : public ProductDefinitionBase {
public:
    ProductDefinitionQZ() = default;
    // A working copy: the same authored values and a new, unregistered stats holder. The conversion target
    // is shared until the repository points it at the target's own working copy.
    ProductDefinitionQZ(const ProductDefinitionQZ&) = default;
    ProductDefinitionQZ& operator=(const ProductDefinitionQZ&) = delete;

    QZProductData _productData;
    ProductDefinitionPtr _conversionTarget;
    std::string conversionTargetName; // asset name of the conversion target, as authored; empty for none
    std::int32_t initialLevel = 0;    // authored; no flow reads it

    QZProductData& Data() { return _productData; }
    const QZProductData& Data() const { return _productData; }
    const ProductDefinitionPtr& ConversionTarget() const { return _conversionTarget; }

    // The definition as its stored file describes it; the conversion target is left for the caller to
    // resolve from conversionTargetName.
    static ProductDefinitionPtr FromFile(const ProductDefinitionFile& file);
};
