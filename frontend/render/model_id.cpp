/*
 * Gives each model the base name of its file by using the enum's value as an index into a table,
 * so the table must keep the exact order of Model.
 */
#include "frontend/render/model_id.h"

namespace frontend {

std::string_view ModelFileName(Model model) {
    // Only position ties a name to its model: Road is 2 and takes the third entry, Paint is 37 and
    // takes the last. A new model needs its name at the same place as its enumerator. Too many
    // names don't compile, but too few do, and the tail is then filled with empty views: a model
    // inserted after Road without a name would take "road_edge", RoadEdge would take "wall", and
    // Paint would get nothing. The views point at string literals, so a returned name stays valid
    // for the whole run.
    static constexpr std::array<std::string_view, kModelCount> kNames = {"floor",
                                                                         "floor_marked",
                                                                         "road",
                                                                         "road_edge",
                                                                         "wall",
                                                                         "block",
                                                                         "dock_stage0",
                                                                         "dock_stage1",
                                                                         "dock_stage2",
                                                                         "dock_stage3",
                                                                         "dock_for_sale",
                                                                         "worker",
                                                                         "crate",
                                                                         "raw_item",
                                                                         "truck_body",
                                                                         "truck_load",
                                                                         "wheel",
                                                                         "forklift_body",
                                                                         "forks",
                                                                         "delivery_station",
                                                                         "rails",
                                                                         "train_engine",
                                                                         "train_wagon",
                                                                         "drop_zone",
                                                                         "coin",
                                                                         "mascot",
                                                                         "parking_assistant",
                                                                         "money_bag",
                                                                         "aura",
                                                                         "dock_slab",
                                                                         "shelf_rack",
                                                                         "pallet_stack",
                                                                         "barrels",
                                                                         "plant",
                                                                         "tree",
                                                                         "office",
                                                                         "fence",
                                                                         "paint"};
    const auto index = static_cast<std::size_t>(model);
    // Model::Count converts to 38, one past the last entry, so it and any larger value cast to
    // Model give an empty view instead of a read beyond the table. A caller can tell this case by
    // empty().
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

} // namespace frontend
