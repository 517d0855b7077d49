// The shipped models: every model the renderer draws has a readable glTF file with triangles, normals of
// unit length and colours; a file the loader can't use is refused naming the file and the part at fault.
#include "frontend/render/model_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <random>

#include "frontend/render/model_id.h"

namespace {

namespace fs = std::filesystem;
using frontend::LoadModelFile;
using frontend::MeshData;
using frontend::Model;

std::string ModelPath(Model model) {
    return std::string(CRATEWORKS_CONTENT_DIR) + "/Models/" + std::string(frontend::ModelFileName(model)) +
           ".gltf";
}

TEST(ModelFiles, EveryModelLoadsWithTrianglesNormalsAndColours) {
    for (std::size_t i = 0; i < frontend::kModelCount; ++i) {
        const Model model = static_cast<Model>(i);
        SCOPED_TRACE(std::string(frontend::ModelFileName(model)));
        MeshData mesh;
        std::string error;
        ASSERT_TRUE(LoadModelFile(ModelPath(model), mesh, error)) << error;
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
        EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
        for (const glm::vec3& n : mesh.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
    }
}

// A model fits the cell or the object it stands for and rests where it should: on the ground, or (a truck's
// body) on its wheels.
TEST(ModelFiles, ModelsStandOnTheGroundWithinTheirFootprint) {
    struct Case {
        Model model;
        float halfWidth; // largest |x| and |z|
        float bottom;    // lowest y
    };
    for (const Case c : {Case{Model::Wall, 0.55f, 0.0f}, Case{Model::DockStage3, 1.05f, 0.0f},
                         Case{Model::TruckBody, 1.15f, 0.25f}, Case{Model::Worker, 0.25f, 0.0f},
                         Case{Model::DeliveryStation, 1.0f, 0.0f}, Case{Model::Floor, 0.5f, 0.0f}}) {
        SCOPED_TRACE(std::string(frontend::ModelFileName(c.model)));
        MeshData mesh;
        std::string error;
        ASSERT_TRUE(LoadModelFile(ModelPath(c.model), mesh, error)) << error;
        float lowest = 1e9f;
        for (const glm::vec3& p : mesh.positions) {
            lowest = std::min(lowest, p.y);
            EXPECT_LE(std::abs(p.x), c.halfWidth);
            EXPECT_LE(std::abs(p.z), c.halfWidth);
        }
        EXPECT_NEAR(lowest, c.bottom, 1e-3f);
    }
}

class BrokenModelFile : public ::testing::Test {
protected:
    ~BrokenModelFile() override { fs::remove(path_); }
    std::string Write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_.string();
    }
    fs::path path_ =
        fs::temp_directory_path() / ("crateworks-model-" + std::to_string(std::random_device{}()) + ".gltf");
};

TEST_F(BrokenModelFile, IsRefusedNamingTheFileAndThePart) {
    MeshData mesh;
    mesh.indices = {7};
    std::string error;
    const std::string notJson = Write("{ not json");
    EXPECT_FALSE(LoadModelFile(notJson, mesh, error));
    EXPECT_NE(error.find(notJson), std::string::npos) << error;

    // Positions without normals: the flat shading needs one per vertex.
    const std::string noNormals = Write(R"({"asset":{"version":"2.0"},
        "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
        "bufferViews":[{"buffer":0,"byteLength":36}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}]})");
    EXPECT_FALSE(LoadModelFile(noNormals, mesh, error));
    EXPECT_NE(error.find(noNormals + ": meshes[0].primitives[0].attributes.NORMAL"), std::string::npos)
        << error;
    EXPECT_EQ(mesh.indices, std::vector<std::uint32_t>{7}); // untouched

    EXPECT_FALSE(LoadModelFile("/nonexistent/model.gltf", mesh, error));
    EXPECT_NE(error.find("/nonexistent/model.gltf"), std::string::npos);
}

} // namespace
