/*
 * Turns a glTF file into one merged triangle mesh. LoadModelFile parses it with tinygltf, then
 * walks every primitive of every mesh, fetching attributes through ReadFloats and indices through
 * ReadIndices, and appends them to a single set of arrays. The result grows in a local MeshData
 * that moves to the caller only after the last check, so a failure on the way can't leave a
 * half-read mesh behind.
 */
#include "frontend/render/model_file.h"

#include <tiny_gltf.h>

#include <cstring>

namespace frontend {

namespace {

// The accessor's elements as floats, `components` per element; false when it is not float data of
// that size.
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out) {
    // Also turns away the -1 that stands for a missing attribute, so a required one needs no test
    // of its own.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components ||
        accessor.bufferView < 0)
        return false;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    // A byteStride of 0 means tightly packed elements: 12 bytes apart for three floats. A view
    // that interleaves positions with normals would give 24.
    const std::size_t stride = view.byteStride ? view.byteStride : sizeof(float) * components;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride: two VEC3s at stride 24 need
    // 24 + 12 = 36 bytes, not 48. Testing the count first keeps count - 1 from wrapping round when
    // there are no elements.
    if (accessor.count > 0 &&
        start + stride * (accessor.count - 1) + sizeof(float) * components > buffer.data.size())
        return false;
    out.resize(accessor.count * static_cast<std::size_t>(components));
    // Copied as bytes, since the file's data is a plain byte array and a float in it need not be
    // aligned.
    for (std::size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&out[i * components], buffer.data.data() + start + i * stride,
                    sizeof(float) * components);
    return true;
}

// Appends to `out`, where ReadFloats replaces it, and shifts each index by `base`, the number of
// vertices merged before this primitive. With 24 vertices already read, the file's index 3 becomes
// 27.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::uint32_t base,
                 std::vector<std::uint32_t>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.bufferView < 0) return false;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // One-byte indices, which glTF allows, are refused here.
    if (size != 2 && size != 4) return false;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (start + accessor.count * static_cast<std::size_t>(size) > buffer.data.size()) return false;
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + i * static_cast<std::size_t>(size);
        std::uint32_t index = 0;
        if (size == 2) {
            std::uint16_t small = 0;
            std::memcpy(&small, at, 2);
            index = small;
        } else {
            std::memcpy(&index, at, 4);
        }
        out.push_back(base + index);
    }
    return true;
}

} // namespace

bool LoadModelFile(const std::string& path, MeshData& mesh, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning, loadError;
    // Takes the JSON form of glTF, not the binary .glb. Warnings are collected but not passed on.
    if (!loader.LoadASCIIFromFile(&model, &loadError, &warning, path)) {
        error = path + ": " + (loadError.empty() ? "not a glTF file" : loadError);
        return false;
    }
    MeshData read;
    for (std::size_t m = 0; m < model.meshes.size(); ++m)
        for (std::size_t p = 0; p < model.meshes[m].primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = model.meshes[m].primitives[p];
            const std::string where =
                path + ": meshes[" + std::to_string(m) + "].primitives[" + std::to_string(p) + "]";
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                error = where + ".mode: only triangles are drawn";
                return false;
            }
            std::vector<float> positions, normals, colors;
            const auto attribute = [&](const char* name) {
                const auto it = primitive.attributes.find(name);
                return it == primitive.attributes.end() ? -1 : it->second;
            };
            if (!ReadFloats(model, attribute("POSITION"), 3, positions)) {
                error = where + ".attributes.POSITION: expected float VEC3 data";
                return false;
            }
            const std::size_t count = positions.size() / 3;
            if (!ReadFloats(model, attribute("NORMAL"), 3, normals) || normals.size() != count * 3) {
                error = where + ".attributes.NORMAL: expected one float VEC3 per position";
                return false;
            }
            // Colour is optional, but once present it must be well formed: a bad COLOR_0 fails the
            // file instead of falling back to white.
            const bool colored = attribute("COLOR_0") >= 0;
            if (colored &&
                (!ReadFloats(model, attribute("COLOR_0"), 4, colors) || colors.size() != count * 4)) {
                error = where + ".attributes.COLOR_0: expected one float VEC4 per position";
                return false;
            }
            // Taken before this primitive's vertices are appended, so it is the index its first
            // vertex is about to get.
            const auto base = static_cast<std::uint32_t>(read.positions.size());
            if (!ReadIndices(model, primitive.indices, base, read.indices)) {
                error = where + ".indices: expected 16- or 32-bit indices";
                return false;
            }
            for (std::size_t i = 0; i < count; ++i) {
                read.positions.emplace_back(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]);
                read.normals.emplace_back(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
                // Without COLOR_0 a vertex is white with alpha 1, so the instance's tint doesn't
                // touch it.
                read.colors.push_back(colored ? glm::vec4(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2],
                                                          colors[i * 4 + 3])
                                              : glm::vec4(1.0f));
            }
        }
    // Runs after merging, when the vertex total is known. The three vertex arrays grow together,
    // so testing against positions covers normals and colours too.
    for (const std::uint32_t index : read.indices)
        if (index >= read.positions.size()) {
            error = path + ": an index points past the vertices";
            return false;
        }
    // Also catches a file without meshes, for which the loops above never run.
    if (read.indices.empty()) {
        error = path + ": meshes: no triangles";
        return false;
    }
    mesh = std::move(read);
    return true;
}

} // namespace frontend
