/*
 * Tests an effect by passing the product's id as the condition to match.
 */
#include "game/products/qz_product_data.h"

#include <optional>

bool QZProductData::Compatible(const Kiln::EffectsSystem::Effect& effect) const {
    return Kiln::EffectsSystem::ProductConditionMatches(effect, std::optional<std::string>(_productId));
}
