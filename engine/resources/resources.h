#pragma once
#include <string>

namespace engine {

// Finds assets by resource path under <content>/Resources/. Filled in by the resources module.
class Resources {
public:
    explicit Resources(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    const std::string& contentDir() const { return contentDir_; }

private:
    std::string contentDir_;
};

} // namespace engine
