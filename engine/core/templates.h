#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Named builders of object hierarchies: the engine's templates ("prefabs"). A builder makes the root
// with GameObject::Create under the given parent and adds its components and children.
class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    const Builder* Find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [name, _] : builders_)
            out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Builder> builders_;
};

} // namespace engine
