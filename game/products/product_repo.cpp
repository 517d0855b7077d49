#include "game/products/product_repo.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"
#include "game/state/product_definition_file.h"

namespace {

// The repository as the level model sees it.
class RepoCatalog final : public IProductCatalog {
public:
    ProductDefinitionPtr Get(const std::string& name, bool getOriginal) override {
        return ProductRepo::Get(name, getOriginal);
    }
    ProductData Describe(const ProductDefinitionQZ& definition) const override {
        return ProductRepo::Describe(definition);
    }
};

RepoCatalog catalog;

} // namespace

void ProductRepo::Install() {
    // Registered on first use, i.e. after the catalog's own reset was registered at start-up, so every
    // engine reset empties the catalog first and this puts the repository back.
    static const bool resetRegistered = (engine::RegisterStaticReset([] {
                                             ProductRepo::Reset();
                                             ProductCatalog::Install(&catalog);
                                         }),
                                         true);
    (void)resetRegistered;
    ProductCatalog::Install(&catalog);
}

void ProductRepo::Reset() {
    // Definitions may name each other as conversion targets; cut those links so the cycles are freed.
    for (auto* map : {&_productMap, &_assets})
        for (auto& [name, definition] : *map)
            if (definition) definition->_conversionTarget.reset();
    _productMap.clear();
    _assets.clear();
}

ProductDefinitionPtr ProductRepo::LoadAsset(const std::string& name) {
    if (const auto found = _assets.find(name); found != _assets.end()) return found->second;
    const std::optional<ProductDefinitionFile> file =
        ProductDefinitionFile::Load(engine::Engine::Current().resources(), name);
    if (!file) return nullptr;
    ProductDefinitionPtr asset = ProductDefinitionQZ::FromFile(*file);
    // Stored before its target is resolved, so definitions that name each other end.
    _assets.emplace(name, asset);
    if (!asset->conversionTargetName.empty())
        asset->_conversionTarget = LoadAsset(asset->conversionTargetName);
    return asset;
}

ProductDefinitionPtr ProductRepo::Get(const std::string& productId, bool getOriginal) {
    Install();
    if (productId.empty()) return nullptr;
    if (getOriginal) return LoadAsset(productId);
    if (const auto found = _productMap.find(productId); found != _productMap.end()) return found->second;
    const ProductDefinitionPtr asset = LoadAsset(productId);
    if (!asset) return nullptr;
    auto copy = std::make_shared<ProductDefinitionQZ>(*asset);
    _productMap.emplace(productId, copy);
    if (!copy->conversionTargetName.empty()) copy->_conversionTarget = Get(copy->conversionTargetName, false);
    return copy;
}

ProductData ProductRepo::Describe(const ProductDefinitionQZ& definition) {
    return {definition.Data().ProductID(), definition.name};
}
