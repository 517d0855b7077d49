#pragma once
#include <optional>
#include <string>

// Reads JSON text assets from the resource folder.
class JsonReader {
public:
    // The text of resource `fileName`; empty, with the error logged, when it doesn't exist.
    static std::optional<std::string> LoadJsonFromFile(const std::string& fileName);
};
