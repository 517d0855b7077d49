/*
 * Turns a stored product file into a definition by copying its fields, with no lookup of other
 * products.
 */
#include "game/products/product_definition_qz.h"

#include "game/state/product_definition_file.h"

ProductDefinitionPtr ProductDefinitionQZ::FromFile(const ProductDefinitionFile& file) {
    auto definition = std::make_shared<ProductDefinitionQZ>();
    definition->name = file.assetName;
    definition->productItemPrefab = file.productItemPrefab;
    definition->title = file.title;
    definition->icon = file.icon;
    definition->useCustomBounds = file.useCustomBounds;
    definition->customBounds = {file.customBoundsCenter, file.customBoundsSize};
    definition->_productData._productId = file.productId;
    definition->_productData._productPrice = file.productPrice;
    definition->_productData._availability = file.availability;
    // A file without a target yields an empty name, which ProductRepo reads as nothing to load;
    // otherwise LoadAsset fills _conversionTarget after this returns.
    definition->conversionTargetName = file.conversionTarget.value_or(std::string());
    definition->initialLevel = file.initialLevel;
    return definition;
}
