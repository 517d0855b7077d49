#pragma once
#include <cstdint>
#include <string>

#include "services/core/manager.h"

namespace Kiln::RemoteConfig {

// Where lookups are answered from.
enum class RemoteConfigMode : std::int32_t { DefaultParameter = 0, Local = 1, Remote = 2 };

const char* ToString(RemoteConfigMode mode);

// Typed lookups by key; every read names the value to use when no source knows the key.
class IRemoteConfigManager : public Kiln::Core::IManager {
public:
    virtual RemoteConfigMode GetMode() = 0;
    virtual void SetMode(RemoteConfigMode mode) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
};

} // namespace Kiln::RemoteConfig
