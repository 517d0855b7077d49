/*
 * Loads each model file into memory, interleaves its vertices and uploads them with the indices,
 * recording the whole attribute layout in one vertex array per model. The instance buffer is wired
 * into that array but gets no storage here; the renderer fills it before drawing. A model that
 * fails to load keeps a zero vao, which marks it as absent for the destructor and for drawing.
 */
#include "frontend/gl/mesh_library.h"

#include <vector>

#include "frontend/render/draw_list.h"
#include "frontend/render/model_file.h"

namespace frontend {

namespace {
// One vertex as it lies in the buffer. Stride and offsets are taken from this struct, so a
// reordered field needs no other change, while a new one needs its own attribute.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

// Points the per-instance attributes at the buffer bound to GL_ARRAY_BUFFER and records them in
// the bound vertex array, so both must be bound before the call. A matrix takes four slots of one
// column each: column 2 is slot 5 at byte 32. The matrix therefore has to be the first field of
// ModelInstance.
void InstanceAttributes() {
    constexpr GLsizei stride = sizeof(ModelInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(attribute::kModel + column);
        glVertexAttribPointer(attribute::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(sizeof(glm::vec4) * column));
        // Divisor 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute::kModel + column, 1);
    }
    glEnableVertexAttribArray(attribute::kTint);
    glVertexAttribPointer(attribute::kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ModelInstance, tint)));
    glVertexAttribDivisor(attribute::kTint, 1);
    glEnableVertexAttribArray(attribute::kGlow);
    glVertexAttribPointer(attribute::kGlow, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ModelInstance, glow)));
    glVertexAttribDivisor(attribute::kGlow, 1);
}
} // namespace

MeshLibrary::MeshLibrary(const std::string& contentDir) {
    for (std::size_t i = 0; i < kModelCount; ++i) {
        const Model model = static_cast<Model>(i);
        MeshData data;
        std::string error;
        const std::string path = contentDir + "/Models/" + std::string(ModelFileName(model)) + ".gltf";
        if (!LoadModelFile(path, data, error)) {
            // Failures are joined as "first; second", and the loop goes on so that one bad file
            // costs only its own model.
            error_ += (error_.empty() ? "" : "; ") + error;
            continue;
        }
        // Sized by the positions alone: the normals and colours must have at least as many
        // entries.
        std::vector<Vertex> vertices(data.positions.size());
        for (std::size_t v = 0; v < vertices.size(); ++v)
            vertices[v] = {data.positions[v], data.normals[v], data.colors[v]};
        Mesh& mesh = meshes_[i];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(attribute::kPosition);
        glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(attribute::kNormal);
        glVertexAttribPointer(attribute::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(attribute::kColor);
        glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glGenBuffers(1, &mesh.indices);
        // The index buffer's binding belongs to the vertex array, so it has to be made while that
        // array is bound; the draw then needs only the vao.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenBuffers(1, &mesh.instances);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        // Uses the instance buffer bound just above; with the vertex buffer still bound, the
        // matrices would be read from vertex data.
        InstanceAttributes();
        glBindVertexArray(0);
    }
}

MeshLibrary::~MeshLibrary() {
    for (Mesh& mesh : meshes_) {
        if (!mesh.vao) continue;
        glDeleteVertexArrays(1, &mesh.vao);
        const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
        glDeleteBuffers(3, buffers);
    }
}

} // namespace frontend
