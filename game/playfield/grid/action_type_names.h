#pragma once
#include <string>

#include "game/state/level_enums.h"

// The enumeration's member name ("ForkliftDeliverActionNode"); the number as text for a value outside it.
std::string ActionTypeName(ActionType type);
