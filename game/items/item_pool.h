#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "game/items/stacking_config.h"
#include "game/state/product_catalog.h"

namespace engine {
class Transform;
}
class Item;

// Every item object ever made, per product; idle ones (inactive, under "PoolParent") are handed out
// again so the flow of items between stacks creates few objects. Process-wide; reset with each engine.
class ItemPool {
public:
    // The shared stacking configuration; the game manager replaces the one Initialize loads.
    static inline Kiln::Idle::ItemVisualization::StackingConfigPtr stackingConfig;

    // First time: makes "PoolParent" (kept across scene loads) and loads "Data/StackingConfig".
    // With reInit: releases every pooled item, destroys the pool parent's children, forgets all lists.
    static void Initialize(bool reInit);
    // An idle item of the product (its template's scale and rotation restored) or a new one; active,
    // detached and in use. Null when the product is empty or its item template cannot be built.
    static Item* GetItem(const ProductDefinitionPtr& product);
    // Parks the item under the pool parent, inactive and not in use. A missing item is ignored.
    static void ReleaseItem(Item* item);

    // The configuration stacks use: the pool's, or the built-in tunables when none could be loaded.
    static const Kiln::Idle::ItemVisualization::StackingConfigPtr& CurrentStackingConfig();
    static engine::Transform* PoolParent();
    // Items made for the product so far, idle and in use.
    static std::size_t ItemCount(const ProductDefinitionPtr& product);
    // Forgets everything without touching objects (they belong to the engine that made them).
    static void Reset();

private:
    struct TemplateItem {
        glm::vec3 localScale{1.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct ProductPool {
        ProductDefinitionPtr product; // keeps the key alive
        std::vector<engine::Ref<Item>> items;
        bool hasTemplate = false;
        TemplateItem templateItem;
    };

    static void EnsureInitialized() {
        if (!_initialized) Initialize(false);
    }
    static Item* MakeItem(ProductPool& pool);
    static void MakePoolParent();

    static inline std::unordered_map<const ProductDefinitionQZ*, ProductPool> _items;
    static inline engine::Ref<engine::Transform> _poolParent;
    static inline bool _initialized = false;
};
