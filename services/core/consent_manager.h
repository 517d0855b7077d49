/*
 * Contract for asking about the ATT answer: the status can be read at once, while the event
 * carries a status to its subscribers.
 */
#pragma once
#include <cstdint>

#include "services/core/manager.h"

namespace Kiln::Core {

enum class ATTResponseStatus : std::int32_t {
    Authorized = 0,
    DeniedOrRestricted = 1,
    NotDetermined = 2,
    Incompatible = 3,
    Other = 4,
};

const char* ToString(ATTResponseStatus status);

class IConsentManager : public IManager {
public:
    virtual engine::Event<ATTResponseStatus>& ATTResponse() = 0;
    virtual ATTResponseStatus ATTStatus() = 0;
};

} // namespace Kiln::Core
