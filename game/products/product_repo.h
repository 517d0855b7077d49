#pragma once
#include <map>
#include <string>

#include "game/products/product_definition_qz.h"
#include "game/state/product_catalog.h"

// Product definitions by asset name, from "ProductDefinitions/<name>". During play it hands out one shared
// working copy per name, so effects on a product's stats reach every user of it; the working copies live
// for the whole run. It is the level model's product catalog: any use installs it there.
class ProductRepo {
public:
    static constexpr const char* ProductDefinitionPath = "ProductDefinitions";

    // Empty name: null. getOriginal: the loaded asset itself (one object per asset, never a working copy).
    // Otherwise the working copy for that name, made on first request; its conversion target is the target's
    // working copy too. Null (the file's problem logged) when there is no readable asset of that name.
    static ProductDefinitionPtr Get(const std::string& productId, bool getOriginal);
    // The level's stored reference to a definition: its product id and asset name.
    static ProductData Describe(const ProductDefinitionQZ& definition);

    // Makes the repository the installed product catalog (again after every engine reset).
    static void Install();
    // Forgets every loaded asset and working copy. Runs with every new engine.
    static void Reset();

    static const std::map<std::string, ProductDefinitionPtr>& WorkingCopies() { return _productMap; }

private:
    static ProductDefinitionPtr LoadAsset(const std::string& name);

    static inline std::map<std::string, ProductDefinitionPtr> _productMap; // the shared working copies
    static inline std::map<std::string, ProductDefinitionPtr> _assets;     // loaded originals
    // Made after the maps, so gone before them: frees target cycles when the process ends.
    struct CycleBreaker {
        ~CycleBreaker() { Reset(); }
    };
    static inline CycleBreaker _cycleBreaker;
};
