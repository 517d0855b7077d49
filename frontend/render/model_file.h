#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace frontend {

// A model's triangles as the renderer uploads them: per vertex a position, a normal and a colour (its
// alpha 0 marks parts that take the instance's tint).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
};

// Reads a glTF 2.0 file (its triangle primitives, node placement ignored: every model is built at its
// origin). False with `error` naming the file and what is wrong, and `mesh` untouched.
bool LoadModelFile(const std::string& path, MeshData& mesh, std::string& error);

} // namespace frontend
