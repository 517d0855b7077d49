#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace frontend {

// The playfield's models, one glTF file each under content/Models/ (written by scripts/make-models.py).
enum class Model : std::uint8_t {
    Floor,
    FloorMarked, // a painted safety line across it
    Road,
    RoadEdge,
    Wall,
    Block, // anything solid without a look of its own, scaled to its collider
    DockStage0,
    DockStage1,
    DockStage2,
    DockStage3,
    DockForSale,
    Worker,
    Crate,
    RawItem,
    TruckBody,
    TruckLoad,
    Wheel,
    ForkliftBody,
    Forks,
    DeliveryStation,
    Rails, // one unit of track along x
    TrainEngine,
    TrainWagon,
    DropZone,
    Coin,
    Mascot,
    ParkingAssistant,
    MoneyBag,
    Aura, // a glowing ring on the ground
    // Scenery: drawn by the front end only, never where anything drives.
    DockSlab, // a dock's place before it is revealed
    ShelfRack,
    PalletStack,
    Barrels,
    Plant,
    Tree,
    Office,
    Fence, // one unit along x
    Paint, // a unit square of floor paint, tinted
    Count
};

inline constexpr std::size_t kModelCount = static_cast<std::size_t>(Model::Count);

// The file's name without its extension.
std::string_view ModelFileName(Model model);

} // namespace frontend
