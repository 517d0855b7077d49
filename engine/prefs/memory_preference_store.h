/*
 * Keeps preferences in a map from key to typed value, with getters that answer only for the type
 * last written. Writing a key again replaces both value and type, and saving merely counts the
 * calls.
 */
#pragma once
#include <map>
#include <variant>

#include "engine/prefs/preference_store.h"

namespace engine {

// A store that lives only in memory; tests use it.
class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    // A key that isn't there is ignored.
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool Save() override {
        ++saveCount_;
        return true;
    }
    int saveCount() const { return saveCount_; }
    // A live view in key order, not a copy: later writes show through it, and it must not outlive
    // the store.
    const std::map<std::string, Value>& values() const { return values_; }

protected:
    std::map<std::string, Value> values_;
    int saveCount_ = 0;
};

} // namespace engine
