// One frame's layout of every item stack: 500 stacks of 20 placed items, as vertical leaning piles and
// as grid stacks with floor plates. allocs/frame counts heap allocations made during the layout, which
// must stay 0: the layout runs every frame for every stack.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/items/grid_stacker.h"
#include "game/items/item_pool.h"
#include "game/items/item_templates.h"
#include "game/products/product_definition_qz.h"

namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Kiln::Idle::ItemVisualization::GridStacker;
using Kiln::Idle::ItemVisualization::StackVisualizer;

constexpr int kStacks = 500;
constexpr int kItemsPerStack = 20;

template <class Stack>
void LayOutStacks(benchmark::State& state, bool grid) {
    engine::Engine engine;
    ItemTemplateDesc desc;
    desc.stackingBounds.size = {0.5f, 0.4f, 0.5f};
    RegisterItemTemplate("Items/BenchCrate", desc);
    engine.templates().Register("BenchPlate", [](engine::Transform* parent) {
        return engine::GameObject::Create("BenchPlate", parent);
    });
    auto product = std::make_shared<ProductDefinitionQZ>();
    product->name = "BenchCrate";
    product->productItemPrefab = "Items/BenchCrate";

    std::vector<Stack*> stacks;
    for (int s = 0; s < kStacks; ++s) {
        auto* go = engine::GameObject::Create("Stack");
        go->transform()->localPosition = {static_cast<float>(s % 25) * 3.0f, 0.0f,
                                          static_cast<float>(s / 25) * 3.0f};
        auto* stack = go->AddComponent<Stack>();
        if constexpr (std::is_same_v<Stack, GridStacker>) {
            if (grid) {
                stack->_gridSize = {2, 2};
                stack->_floorObjPrefab = "BenchPlate";
            }
        }
        for (int i = 0; i < kItemsPerStack; ++i)
            stack->AddItem(product, nullptr, false, false, false);
        stacks.push_back(stack);
    }
    engine.Step(1.0 / 60.0); // starts the stacks and raises their floor plates
    float drift = 0.0f;
    long long allocated = 0;
    for (auto _ : state) {
        // Carriers move a little each frame, so the lean is worked out for real.
        drift += 0.01f;
        stacks.front()->transform()->localPosition.y = drift;
        const long long before = allocations.load(std::memory_order_relaxed);
        for (Stack* stack : stacks)
            stack->UpdateStack();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStacks * kItemsPerStack);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(std::max<long long>(1, state.iterations())));
}

void BM_UpdateStack_VerticalPiles(benchmark::State& state) {
    LayOutStacks<StackVisualizer>(state, false);
}
void BM_UpdateStack_GridStacks(benchmark::State& state) {
    LayOutStacks<GridStacker>(state, true);
}

BENCHMARK(BM_UpdateStack_VerticalPiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateStack_GridStacks)->Unit(benchmark::kMicrosecond);

} // namespace
