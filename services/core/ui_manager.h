/*
 * Extends IManager with one pure virtual call, LevelEnd, that implementers must supply.
 */
#pragma once
#include "services/core/manager.h"

namespace Kiln::Core {

class IUIManager : public IManager {
public:
    virtual void LevelEnd() = 0;
};

} // namespace Kiln::Core
