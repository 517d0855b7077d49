#pragma once
#include "game/level/truck_area/truck_area.h"

// The truck area's partners before they land: the movable booster's manager (no boosted products, so
// trucks carry any available product) and the parking assistant's character (nothing to set up; the
// area's own routine still parks trucks while the assistant's stat is on). Each says once in the log
// that it stands in.
class NoMovableBoosterManager final : public IBoostedProductSource {
public:
    std::vector<ProductDefinitionQZ*> BoostedProducts() const override { return {}; }
    void Init() override;
    static NoMovableBoosterManager& Instance();
};

class NoParkingAssistant final : public IParkingAssistant {
public:
    void Init() override;
    static NoParkingAssistant& Instance();
};
