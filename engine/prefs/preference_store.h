#pragma once
#include <optional>
#include <string>

namespace engine {

// Integers, floats and strings by key. Reads of a missing key return the given default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes every change so far durable. False when it could not: the changes stay pending, so the next
    // save tries them again.
    virtual bool Save() = 0;
    // The bytes of a value found under `key` in a form this store never writes (another program edited
    // the file); the key reads as missing, and the bytes stay until the key is written or deleted.
    virtual std::optional<std::string> UnreadableValue(const std::string& /*key*/) const {
        return std::nullopt;
    }
};

} // namespace engine
