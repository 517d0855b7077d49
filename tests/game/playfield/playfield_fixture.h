/*
 * Gives playfield tests an engine that reads from a temporary folder instead of the real content.
 * A test writes its files through ContentFolder, calls Start() to create the engine and register
 * the grid object templates, and then builds fields and level records with the helpers. The folder
 * and its files are deleted when the fixture goes away.
 */
#pragma once
// A content folder of the test's own, an engine over it, and builders for level records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/playfield/play_field.h"
#include "game/state/level_data.h"

namespace playfield_test {

namespace fs = std::filesystem;

// Owns its directory and removes it on destruction. Copying is disabled because a second owner
// would delete the folder while the first still uses it.
class ContentFolder {
public:
    // The random suffix keeps test processes that run side by side out of each other's files.
    ContentFolder()
        : root_(fs::temp_directory_path() /
                ("crateworks-playfield-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root_ / "Resources");
    }
    ~ContentFolder() { fs::remove_all(root_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // `relative` is under Resources/, with its extension.
    void Put(const std::string& relative, const std::string& text) const {
        const fs::path file = root_ / "Resources" / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before anything reads it. Binary mode keeps line endings as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    engine::Engine::Options Options() const {
        engine::Engine::Options options;
        options.contentDir = root_.string();
        return options;
    }

private:
    fs::path root_;
};

// A product definition file as the shipped ones are written.
inline std::string ProductFile(const std::string& id, double price, double availability,
                               const std::string& conversionTarget = "") {
    // The strings go into the JSON unescaped, so they must not hold quotes or backslashes. Numbers
    // are written by std::to_string, so a price of 8 becomes 8.000000.
    return R"({"$type": "ProductDefinitionQZ, Crateworks", "title": ")" + id +
           R"(", "productItemPrefab": "Item",
        "_productData": {"_productId": ")" +
           id + R"(", "_productPrice": {"_baseValue": )" + std::to_string(price) +
           R"(}, "_availability": {"_baseValue": )" + std::to_string(availability) + R"(}},
        "_conversionTarget": )" +
           (conversionTarget.empty() ? std::string("null") : "\"" + conversionTarget + "\"") + "}";
}

// Engine over a test content folder; tests add files first and then call Start().
class PlayfieldTest : public ::testing::Test {
protected:
    // Templates are registered after the engine exists.
    void Start() {
        engine_ = std::make_unique<engine::Engine>(content_.Options());
        RegisterGridObjectTemplates();
    }
    // Valid only after Start(), since the pointer is null until then.
    engine::Engine& engine() { return *engine_; }

    // A playfield object at the origin.
    PlayField* MakePlayField(float xGridSize = 1.0f, float yGridSize = 1.0f, float itemHeight = 0.0f) {
        auto* field = engine::GameObject::Create("PlayField")->AddComponent<PlayField>();
        field->xGridSize = xGridSize;
        field->yGridSize = yGridSize;
        field->itemHeight = itemHeight;
        return field;
    }

    static GridObjectDataPtr Record(int row, int col, const std::string& prefabName = "Cell",
                                    bool walkable = true, GridObjectType type = GridObjectType::GridObject) {
        // GridObjectData takes the column first, so the two arguments are swapped here. The last
        // two make the record one cell in size.
        auto record = std::make_shared<GridObjectData>(col, row, 1, 1);
        record->prefabName = prefabName;
        record->isWalkable = walkable;
        record->gridObjectType = type;
        return record;
    }
    static ActionNodeDataPtr NodeRecord(int offsetX, int offsetY, ActionType type,
                                        const std::string& product = "") {
        auto node = std::make_shared<ActionNodeData>(offsetX, offsetY);
        node->actionType = type;
        node->productDefinitionName = product;
        return node;
    }

    // Declared before engine_ so that the engine is destroyed first, while its content folder
    // still exists.
    ContentFolder content_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace playfield_test
