#pragma once
#include <vector>

class GridObjectDelivery;
class Item;
class Truck;

// The components the warehouse's counts and rules look at: every truck, pooled item and delivery station in
// the loaded scenes, inactive ones too, in the engine's registration order. Found in one walk over all
// components, where a lookup per kind walks them all once per kind: the rules are checked every frame.
struct WarehouseObjects {
    std::vector<Truck*> trucks;
    std::vector<Item*> items;
    std::vector<GridObjectDelivery*> stations;
};

WarehouseObjects FindWarehouseObjects();
