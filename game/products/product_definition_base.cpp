/*
 * Creates one item from its template and ties it to its definition.
 */
#include "game/products/product_definition_base.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "game/products/product_item.h"

ProductItem* ProductDefinitionBase::Generate(engine::Transform* parent) {
    engine::GameObject* instance =
        engine::Engine::Current().resources().InstantiateTemplate(productItemPrefab, parent);
    if (!instance) return nullptr;
    auto* item = instance->AddComponent<ProductItem>();
    // The item shares ownership, so the definition lives at least as long as the item refers to
    // it.
    item->definition = shared_from_this();
    return item;
}
