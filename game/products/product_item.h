#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/products/bounds.h"

class ProductDefinitionBase;

// One generated item of a product.
class ProductItem : public engine::Component {
public:
    std::shared_ptr<ProductDefinitionBase> definition;
    engine::Event<ProductItem*> Destroyed; // raised with the item when its object is destroyed

    // Computed on first read and then kept: the definition's custom bounds when it asks for them, else the
    // box enclosing the box colliders of the item and its children, in the item's own space (a zero box at
    // the origin when there are none).
    const Bounds& bounds();
    // Remembers the current bounds and replaces them; ResetBounds brings the remembered ones back.
    void OverrideBounds(const Bounds& box);
    void ResetBounds();

    void OnDestroy() override;

private:
    Bounds MeasureBounds() const;
    std::optional<Bounds> _bounds;
    std::optional<Bounds> _originalBounds;
};
