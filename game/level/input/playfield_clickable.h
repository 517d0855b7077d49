#pragma once
#include "engine/core/component.h"

// A booster object on the playfield that a tap triggers (the parking assistant, a money bag, the mascot).
class PlayfieldClickable : public engine::Component {
public:
    virtual void Clicked() = 0;
};
