// The dock's crate stock: what workers add, what forklifts reserve and take.
#include <string>

#include "engine/ui/text.h"
#include "game/items/grid_stacker.h"
#include "game/playfield/grid/action_node.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"

// Looks up without adding an entry; a product with no entry counts as 0.
std::int32_t GridObjectTruckSupply::ReservedCount(const ProductDefinitionPtr& product) const {
    const auto found = _reserveCounts.find(product.get());
    return found == _reserveCounts.end() ? 0 : found->second;
}

std::int32_t GridObjectTruckSupply::ItemAvailableCount(const ProductDefinitionPtr& product) const {
    return _inventory[product] - ReservedCount(product);
}

std::int32_t GridObjectTruckSupply::TotalAvailableCount() const {
    std::int32_t reserved = 0;
    for (const auto& [product, count] : _reserveCounts)
        reserved += count;
    return _inventory.TotalItemCount() - reserved;
}

// All or nothing: a count that is not positive or exceeds the unreserved stock changes nothing.
bool GridObjectTruckSupply::ReserveItem(const ProductDefinitionPtr& product, std::int32_t count) {
    if (count <= 0 || ItemAvailableCount(product) < count) return false;
    _reserveCounts[product.get()] += count;
    UpdateNodeAvailability();
    return true;
}

// Takes the first product that covers the whole count alone. Products are not mixed, so 2 free of
// one and 2 of another can't meet a count of 3.
ProductDefinitionPtr GridObjectTruckSupply::ReserveAnyItem(std::int32_t count) {
    if (count <= 0) return nullptr;
    for (const ProductDefinitionPtr& product : _inventory.Products()) {
        if (ItemAvailableCount(product) < count) continue;
        _reserveCounts[product.get()] += count;
        UpdateNodeAvailability();
        return product;
    }
    return nullptr;
}

// Releasing more than is held stops at 0: 2 reserved less 3 gives 0, and the entry is erased. A
// product without a reservation is ignored.
void GridObjectTruckSupply::UnReserveItem(const ProductDefinitionPtr& product, std::int32_t count) {
    const auto found = _reserveCounts.find(product.get());
    if (found == _reserveCounts.end()) return;
    found->second = std::max(0, found->second - count);
    if (found->second == 0) _reserveCounts.erase(found);
    UpdateNodeAvailability();
}

// Reservations are neither checked nor lowered here: with 5 in stock and 2 reserved, taking 2
// leaves 3 - 2 = 1 available until UnReserveItem brings it back to 3. The stock changes even
// without a visual stack, which is updated crate by crate.
bool GridObjectTruckSupply::GetItem(const ProductDefinitionPtr& product, std::int32_t count,
                                    Kiln::Idle::ItemVisualization::InventoryVisualizer* destination) {
    if (!_inventory.RemoveItem(product, count)) return false;
    if (auto* stack = _invVisualizer.get()) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (destination)
                stack->SendItemTo(product, destination, true, true, false);
            else
                stack->RemoveItem(product, nullptr, true, false);
        }
    }
    UpdateItemCountText();
    UpdateNodeAvailability();
    return true;
}

// Counts unreserved crates, so the node closes while crates remain if they are all spoken for.
void GridObjectTruckSupply::UpdateNodeAvailability() {
    if (employeeSupplyActionNode) employeeSupplyActionNode->isAvailable = TotalAvailableCount() > 0;
}

void GridObjectTruckSupply::UpdateItemCountText() {
    if (auto* text = itemCountText.get()) text->text = std::to_string(_inventory.TotalItemCount());
}

// Changes the numbers only; the packing routine stacks the visual and refreshes node and text
// after the crate's flight.
void GridObjectTruckSupply::AddPackedCrate(const ProductDefinitionPtr& crate) {
    _inventory.AddItem(crate, 1);
    ++_cratesPacked;
}

std::int64_t GridObjectTruckSupply::RawItemsInHand() const {
    std::int64_t inHand = 0;
    for (const auto& worker : _packagingWorkers)
        if (worker) inHand += worker->RawItemsInHand();
    return inHand;
}
