/*
 * Keeps a list of item instances per product and reuses idle ones before creating more. An
 * instance stays in its list while it is out on a stack; GetItem and ReleaseItem only switch its
 * flags, active state and parent. Idle instances wait inactive under a parent object that outlives
 * scene loads. The shared stacking configuration is held here too, and both are set up on first
 * use.
 */
#include "game/items/item_pool.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "game/items/item.h"
#include "game/products/product_definition_qz.h"

using Kiln::Idle::ItemVisualization::StackingConfig;
using Kiln::Idle::ItemVisualization::StackingConfigPtr;

namespace {
const bool resetRegistered = (engine::RegisterStaticReset([] { ItemPool::Reset(); }), true);
} // namespace

// Only the references are dropped here; no item is released and no object is destroyed.
void ItemPool::Reset() {
    _items.clear();
    _poolParent.reset();
    _initialized = false;
    stackingConfig.reset();
}

void ItemPool::Initialize(bool reInit) {
    (void)resetRegistered;
    // The first call sets the pool up, a repeated one does nothing, and one with reInit on a
    // running pool empties it below.
    if (_initialized && !reInit) return;
    auto& engine = engine::Engine::Current();
    if (!_initialized) {
        MakePoolParent();
        _items.clear();
        _initialized = true;
        if (auto loaded = StackingConfig::Load(engine.resources(), StackingConfig::DefaultResource))
            stackingConfig = std::make_shared<StackingConfig>(std::move(*loaded));
        return;
    }
    // Releasing first brings items still on stacks under the pool parent, so that destroying its
    // children reaches them as well.
    for (auto& [key, pool] : _items)
        for (auto& ref : pool.items)
            if (Item* item = ref.get()) item->Release();
    if (engine::Transform* parent = _poolParent.get())
        for (engine::Transform* child : parent->children())
            engine.Destroy(child->gameObject());
    _items.clear();
}

const StackingConfigPtr& ItemPool::CurrentStackingConfig() {
    EnsureInitialized();
    if (!stackingConfig) stackingConfig = std::make_shared<StackingConfig>();
    return stackingConfig;
}

void ItemPool::MakePoolParent() {
    engine::GameObject* parent = engine::GameObject::Create("PoolParent");
    engine::Engine::Current().DontDestroyOnLoad(parent);
    _poolParent = parent->transform();
}

engine::Transform* ItemPool::PoolParent() {
    EnsureInitialized();
    // Idle items need somewhere to wait even if the parent was destroyed by other means.
    if (!_poolParent) MakePoolParent();
    return _poolParent.get();
}

std::size_t ItemPool::ItemCount(const ProductDefinitionPtr& product) {
    // Uses find because indexing would create an empty pool just by asking. The count covers items
    // in use, and destroyed ones until the next GetItem drops them.
    const auto it = _items.find(product.get());
    return it == _items.end() ? 0 : it->second.items.size();
}

Item* ItemPool::GetItem(const ProductDefinitionPtr& product) {
    if (!product) return nullptr;
    EnsureInitialized();
    ProductPool& pool = _items[product.get()];
    if (!pool.product) pool.product = product;

    Item* item = nullptr;
    // Items destroyed by other means (with a level's scene) leave the list as they are met.
    std::erase_if(pool.items, [](const engine::Ref<Item>& ref) { return !ref; });
    for (const auto& ref : pool.items) {
        Item* candidate = ref.get();
        // Both tests are needed: an item hidden by ClearItems is inactive but still in use.
        if (candidate->InUse || candidate->gameObject()->activeSelf()) continue;
        item = candidate;
        // An item may come back shrunk to zero by ClearItems, so it starts again from the
        // template's scale and rotation.
        item->transform()->localScale = pool.templateItem.localScale;
        item->transform()->localRotation = pool.templateItem.localRotation;
        break;
    }
    if (!item) item = MakeItem(pool);
    if (!item) return nullptr;
    item->gameObject()->SetActive(true);
    item->transform()->SetParent(nullptr, true);
    item->InUse = true;
    return item;
}

Item* ItemPool::MakeItem(ProductPool& pool) {
    auto& engine = engine::Engine::Current();
    const std::string& templateName = pool.product->productItemPrefab;
    if (templateName.empty()) {
        engine.log().Error("ProductDefinitions/{0}: productItemPrefab: the product has no item template",
                           pool.product->name);
        // The null travels up through GetItem to the stack's AddItem, which then adds no entry.
        return nullptr;
    }
    engine::GameObject* go = engine.resources().InstantiateTemplate(templateName, nullptr);
    if (!go) return nullptr;
    Item* item = go->GetComponent<Item>();
    if (!item) {
        // A plain template still pools: it gets the item component, sized by its box if it has one.
        item = go->AddComponent<Item>();
        item->_stackingBounds = go->GetComponent<engine::BoxCollider>();
    }
    // The first instance supplies the values for later reuse, read before any stack or tween has
    // touched it.
    if (!pool.hasTemplate) {
        pool.templateItem = {go->transform()->localScale, go->transform()->localRotation};
        pool.hasTemplate = true;
    }
    item->Config = pool.product;
    pool.items.emplace_back(item);
    return item;
}

void ItemPool::ReleaseItem(Item* item) {
    if (!item) return;
    // Going through PoolParent recreates a destroyed parent, so a released item still has
    // somewhere to wait.
    if (engine::Transform* parent = PoolParent()) item->transform()->SetParent(parent, true);
    item->gameObject()->SetActive(false);
    item->InUse = false;
}
