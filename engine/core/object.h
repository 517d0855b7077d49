#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Base of everything the scene owns. Owners hold the only shared_ptr; everyone else holds a Ref<T>,
// which reads empty once the owner lets go (that is what "destroyed" means here).
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return instanceId_; }
    // True from the moment Destroy was asked for until the object is gone.
    bool destroyPending() const { return destroyPending_; }

protected:
    std::string name_;

private:
    friend class Engine;
    friend class GameObject;
    std::uint64_t instanceId_;
    bool destroyPending_ = false;
};

} // namespace engine
