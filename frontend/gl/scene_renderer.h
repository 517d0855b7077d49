#pragma once
#include "frontend/gl/gl_api.h"

#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "frontend/gl/mesh_library.h"
#include "frontend/gl/shader_program.h"

namespace frontend {

class DrawList;
struct Viewport;

// Draws a frame's draw list with GL ES 3.0: the sun's shadow map first, then every model as one
// instanced draw, lit, the translucent ones (the drop-zone highlight) after the solid ones, then the
// drawn lines as glowing ribbons. Needs its context current; creates everything GL in its constructor.
class SceneRenderer {
public:
    explicit SceneRenderer(const std::string& contentDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The sun's shadows; off, the shadow pass is skipped (for slow devices, and to measure what it costs).
    bool shadows = true;

    // Empty when every shader built; model files that failed are named too but don't stop drawing.
    const std::string& error() const { return error_; }
    const std::string& modelErrors() const { return meshes_.error(); }

    // Clears the output (`outputHeight` pixels tall, bars in the letterbox colour) and draws `list`
    // seen with `viewProjection` into the viewport (output pixels, top-left origin).
    void Draw(const DrawList& list, const glm::mat4& viewProjection, const Viewport& viewport,
              int outputWidth, int outputHeight);

private:
    void DrawShadows(const DrawList& list);
    void DrawModels(const DrawList& list, bool translucent);
    // Every copy of one model in a single instanced draw (its instance buffer already filled).
    void DrawInstances(const DrawList& list, Model model);
    void DrawRibbons(const DrawList& list);
    void Upload(MeshLibrary::Mesh& mesh, const void* data, std::size_t count);

    MeshLibrary meshes_;
    ShaderProgram shadow_;
    ShaderProgram lit_;
    ShaderProgram ribbon_;
    GLuint shadowMap_ = 0;
    GLuint shadowFramebuffer_ = 0;
    GLuint ribbonArray_ = 0;
    GLuint ribbonBuffer_ = 0;
    std::vector<float> ribbonVertices_;
    glm::mat4 sun_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    std::string error_;
};

} // namespace frontend
