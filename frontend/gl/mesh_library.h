#pragma once
#include "frontend/gl/gl_api.h"

#include <array>
#include <string>

#include "frontend/render/model_id.h"

namespace frontend {

// Every model of content/Models/ uploaded once: a vertex array per model with its vertices and an
// instance buffer the renderer refills each frame.
class MeshLibrary {
public:
    struct Mesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        std::size_t instanceCapacity = 0;
    };

    // Loads every model; a missing or broken file leaves its model undrawn and is named in error().
    explicit MeshLibrary(const std::string& contentDir);
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const std::string& error() const { return error_; }
    Mesh& mesh(Model model) { return meshes_[static_cast<std::size_t>(model)]; }

private:
    std::array<Mesh, kModelCount> meshes_{};
    std::string error_;
};

// Vertex attribute slots shared by the shaders.
namespace attribute {
inline constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kModel = 3 /* to 6 */, kTint = 7, kGlow = 8;
}

} // namespace frontend
