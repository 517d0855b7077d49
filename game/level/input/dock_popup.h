#pragma once

class GridObjectTruckSupply;
class ProductDefinitionQZ;

// The dock level popup a tap on a dock opens. The HUD installs the real popup; until then the stand-in
// opens nothing.
class IDockPopup {
public:
    virtual ~IDockPopup() = default;
    virtual void ShowPopup(const ProductDefinitionQZ* product, GridObjectTruckSupply* dock, bool isLeft) = 0;
};

struct DockPopup {
    // Null restores the stand-in.
    static void Install(IDockPopup* popup);
    static IDockPopup& Get();
};
