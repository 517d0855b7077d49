/*
 * Interface for starting an analytics service and sending it events named by an id.
 */
#pragma once
#include <string>

namespace Kiln::Sdk {

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
};

} // namespace Kiln::Sdk
