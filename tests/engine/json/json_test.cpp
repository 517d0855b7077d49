/*
 * Checks how records are written to JSON and read back, and the wording of the errors when that
 * fails. Most tests send the sample records through ParseFile, FromJson and ToJsonValue; the last
 * ones look at the type registry and at ParseFile alone. Type names live in one shared registry,
 * which has to be filled before a record with "$type" is read or written. Error texts carry the
 * file name and the path to the field, and the tests compare them literally.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "test_records.h"

namespace {

using engine::json::Json;
using engine::json::JsonError;
using engine::json::ParseFile;
using namespace testrecords;

// Registers the types before each test. Doing so repeatedly is harmless, because registering the
// same name and type again succeeds.
class JsonRecords : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }

    // Builds a level whose values mostly differ from the defaults, so a member lost on the way
    // shows up. The stamp is beyond 2^53 and would change if it passed through a double, and 7.3f
    // has no exact binary form. The height is left at its default of 3.
    static Level Sample() {
        Level level;
        level.width = 6;
        auto floor = std::make_shared<Cell>();
        floor->col = 1;
        floor->walkable = true;
        auto dock = std::make_shared<Dock>();
        dock->col = 2;
        dock->row = 1;
        dock->rotation = Dir::Left;
        dock->nodes = {Node{1, "juice"}, Node{-1, ""}};
        dock->price = 12.25;
        dock->levels = {1, 5};
        auto payload = std::make_shared<Packaging>();
        payload->camSize = 7.3f;
        payload->stamp = 638712345678901234;
        payload->purchased = {"speed", "price"};
        payload->names["next"] = "Oslo";
        level.cells = {floor, dock};
        level.payload = payload;
        return level;
    }

    // Gives the keys in the order the object holds them, which is what the member order checks
    // rely on.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items())
            keys.push_back(key);
        return keys;
    }

    // Returns the message instead of throwing, from the parse or from the read. A text that is
    // accepted gives "(no error)", so a missing error shows up as a plain mismatch.
    static std::string ReadError(const std::string& text, const std::string& where = "Levels/level1") {
        Level level;
        try {
            level.FromJson(ParseFile(text, where), where);
        } catch (const JsonError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(JsonRecords, RoundTripKeepsTypeFirstAndMemberOrder) {
    const Json written = engine::json::ToJsonValue(Sample());
    EXPECT_EQ(Keys(written), (std::vector<std::string>{"width", "height", "cells", "payload"}));

    const Json& floor = written["cells"][0];
    EXPECT_FALSE(floor.contains("$type")); // actual type is the declared one
    EXPECT_EQ(Keys(floor),
              (std::vector<std::string>{"col", "row", "walkable", "rotation", "nodes", "prefab"}));

    // The list is declared as holding Cell, so a Dock needs its type name. The members of Cell
    // come before those of Dock because Dock::WriteJson calls the base first.
    const Json& dock = written["cells"][1];
    EXPECT_EQ(Keys(dock), (std::vector<std::string>{"$type", "col", "row", "walkable", "rotation", "nodes",
                                                    "prefab", "price", "levels"}));
    EXPECT_EQ(dock["$type"], "TestDock, Crateworks");
    EXPECT_EQ(dock["rotation"], 3); // enumerations as integers

    // The member is declared with an abstract type, so no object in it can match the declared type
    // and the name has to be written.
    EXPECT_EQ(Keys(written["payload"]).front(), "$type");
    EXPECT_EQ(written["payload"]["$type"], "TestPackaging, Crateworks");

    const std::string text = written.dump();
    // The comma in the pattern matters: 7.3f widened to double would print as 7.300000190734863
    // and not match.
    EXPECT_NE(text.find("\"camSize\":7.3,"), std::string::npos) << text; // floats by their shortest text

    Level back;
    back.FromJson(ParseFile(text, "game-data"), "game-data");
    ASSERT_EQ(back.cells.size(), 2u);
    // typeid asks for exactly Cell, where a dynamic_cast would also let a Dock through.
    EXPECT_EQ(typeid(*back.cells[0]), typeid(Cell));
    const auto* readDock = dynamic_cast<const Dock*>(back.cells[1].get());
    ASSERT_NE(readDock, nullptr);
    EXPECT_EQ(readDock->rotation, Dir::Left);
    EXPECT_EQ(readDock->nodes[0].product, "juice");
    EXPECT_EQ(readDock->nodes[1].offsetX, -1);
    EXPECT_EQ(readDock->price, 12.25);
    EXPECT_EQ(readDock->levels, (std::vector<int>{1, 5}));
    const auto* payload = dynamic_cast<const Packaging*>(back.payload.get());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->camSize, 7.3f);
    EXPECT_EQ(payload->stamp, 638712345678901234);
    EXPECT_EQ(payload->names.at("next"), "Oslo");
    // Writing the level that was read must give the same text, which also covers the members not
    // compared one by one above.
    EXPECT_EQ(engine::json::ToJsonValue(back).dump(), text);
}

TEST_F(JsonRecords, MissingMembersKeepConstructorValues) {
    // Covers three ways for a value to be missing: a null width, an absent height and empty
    // objects for cells. The unknown member is passed over without an error.
    Level level;
    level.FromJson(ParseFile(R"({"width": null, "cells": [{}, {"$type": "TestDock, Crateworks", "col": 3}],
                                 "payload": {"$type": "TestPackaging"}, "unknown": [1, 2]})",
                             "Levels/level2"),
                   "Levels/level2");
    EXPECT_EQ(level.width, 4);
    EXPECT_EQ(level.height, 3);
    ASSERT_EQ(level.cells.size(), 2u);
    EXPECT_EQ(level.cells[0]->prefab, "floor");
    EXPECT_FALSE(level.cells[0]->walkable);
    const auto& dock = dynamic_cast<const Dock&>(*level.cells[1]);
    EXPECT_EQ(dock.col, 3);
    EXPECT_EQ(dock.price, 5.0);
    const auto& payload = dynamic_cast<const Packaging&>(*level.payload); // a bare type name is accepted
    EXPECT_EQ(payload.camSize, 7.5f);
    EXPECT_EQ(payload.names.at("city"), "defaultCity");

    // Here the values at stake are not the constructor's. Null must leave the two cells and the
    // payload as they were, not clear them.
    Level kept = Sample();
    kept.FromJson(ParseFile(R"({"cells": null, "payload": null})", "x"), "x");
    EXPECT_EQ(kept.cells.size(), 2u);
    EXPECT_NE(kept.payload, nullptr);
}

TEST_F(JsonRecords, IntegersAcceptWholeNumbersOnly) {
    Level level;
    // 5.0 is written as a floating number but is whole, so it is taken as 5. The height is the
    // smallest value an int can hold.
    level.FromJson(ParseFile(R"({"width": 5.0, "height": -2147483648})", "x"), "x");
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.height, -2147483648);
}

TEST_F(JsonRecords, ErrorsNameTheFileAndTheField) {
    // These fragments are spliced into the raw strings below, so that the reader gets past "$type"
    // and fails on the member under test.
    const std::string dock = R"("$type": "TestDock, Crateworks")";
    const std::string pack = R"("$type": "TestPackaging, Crateworks")";
    // The path grows as reading goes deeper: the fourth cell with a bad col gives "cells[3].col".
    // A wrong kind, a fraction and a value out of range each have their own wording, so 1.5 is
    // "expected integer" while 2147483648.0 is whole and fails on the range. 1e300 fits a double
    // but not the float member. An error at the root has no path at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"cells": [{}, {}, {}, {"col": "x"}]})",
         "Levels/level1: cells[3].col: expected integer, got string"},
        {R"({"width": 1.5})", "Levels/level1: width: expected integer, got 1.5"},
        {R"({"width": 3000000000})",
         "Levels/level1: width: expected integer from -2147483648 to 2147483647, got 3000000000"},
        {R"({"width": -2147483649})",
         "Levels/level1: width: expected integer from -2147483648 to 2147483647, got -2147483649"},
        {R"({"width": 2147483648.0})",
         "Levels/level1: width: expected integer from -2147483648 to 2147483647, got 2147483648.0"},
        {R"({"cells": {}})", "Levels/level1: cells: expected array, got object"},
        {R"({"cells": [null]})", "Levels/level1: cells[0]: expected object, got null"},
        {R"({"cells": [{"walkable": 1}]})",
         "Levels/level1: cells[0].walkable: expected boolean, got integer"},
        {R"({"cells": [{"rotation": 9}]})",
         "Levels/level1: cells[0].rotation: expected value from 0 to 3, got 9"},
        {R"({"cells": [{"nodes": [{"offsetX": true}]}]})",
         "Levels/level1: cells[0].nodes[0].offsetX: expected integer, got boolean"},
        {R"({"cells": [{)" + dock + R"(, "levels": [1, "2"]}]})",
         "Levels/level1: cells[0].levels[1]: expected integer, got string"},
        {R"({"payload": {)" + pack + R"(, "camSize": "big"}})",
         "Levels/level1: payload.camSize: expected number, got string"},
        {R"({"payload": {)" + pack + R"(, "camSize": 1e300}})",
         "Levels/level1: payload.camSize: expected number in float range, got 1e+300"},
        {R"({"payload": {)" + pack + R"(, "stamp": 1e19}})",
         "Levels/level1: payload.stamp: expected integer from -9223372036854775808 to 9223372036854775807, "
         "got "
         "1e+19"},
        {R"({"payload": {)" + pack + R"(, "names": {"a": 1}}})",
         "Levels/level1: payload.names.a: expected string, got integer"},
        {R"({"payload": {)" + pack + R"(, "purchased": "speed"}})",
         "Levels/level1: payload.purchased: expected array, got string"},
        {R"({"payload": [1]})", "Levels/level1: payload: expected object, got array"},
        {R"([1, 2])", "Levels/level1: expected object, got array"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(ReadError(text), message) << text;
}

TEST_F(JsonRecords, TypeNameRules) {
    // A type can fail in two ways: the name is unknown, or it is known but its type cannot be
    // stored in that member. The module after the comma counts too, so "TestPackaging,
    // OtherModule" is unknown.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"payload": {"camSize": 2}})", "game-data: payload: missing \"$type\""},
        {R"({"payload": {"$type": "Nope, Crateworks"}})",
         "game-data: payload.$type: unknown type \"Nope, Crateworks\""},
        {R"({"payload": {"$type": "TestPackaging, OtherModule"}})",
         "game-data: payload.$type: unknown type \"TestPackaging, OtherModule\""},
        {R"({"payload": {"$type": 5}})", "game-data: payload.$type: expected string, got integer"},
        {R"({"payload": {"$type": "TestUnrelated, Crateworks"}})",
         "game-data: payload.$type: type \"TestUnrelated, Crateworks\" does not fit this member"},
        {R"({"cells": [{}, {"$type": "TestPackaging, Crateworks"}]})",
         "game-data: cells[1].$type: type \"TestPackaging, Crateworks\" does not fit this member"},
    };
    // Compares the start of the message, so further text may follow it.
    for (const auto& [text, message] : cases)
        EXPECT_EQ(ReadError(text, "game-data").substr(0, message.size()), message) << text;
}

TEST_F(JsonRecords, FailedListReadLeavesTheListAsItWas) {
    Level level = Sample();
    // The first new cell reads without trouble and the second one fails, so the list must be
    // replaced after all of it has been read, or not at all.
    EXPECT_THROW(level.FromJson(ParseFile(R"({"cells": [{}, {"col": "x"}]})", "x"), "x"), JsonError);
    EXPECT_EQ(level.cells.size(), 2u);
    // This is the check that tells: both lists have two cells, but the new first cell would have
    // col 0.
    EXPECT_EQ(level.cells[0]->col, 1);
}

TEST_F(JsonRecords, WritingAnUnregisteredDerivedTypeFails) {
    Level level;
    // The pointer fits the list, yet there is no name to write for the type. Writing it as a Dock
    // would lose its real type silently, so an error is expected.
    level.cells.push_back(std::make_shared<UnregisteredDock>());
    EXPECT_THROW(engine::json::ToJsonValue(level), JsonError);
}

TEST(JsonTypeRegistry, NamesAndTypesAreUnique) {
    RegisterTypes();
    EXPECT_TRUE(engine::json::RegisterType<Dock>("TestDock")); // the same pair again is fine
    // The name is taken by Dock. The next line tries the reverse, a second name for a type that
    // has one.
    EXPECT_FALSE(engine::json::RegisterType<Packaging>("TestDock"));
    EXPECT_FALSE(engine::json::RegisterType<Dock>("TestDockAgain"));
    // The refused registration must not leave its name behind.
    EXPECT_EQ(engine::json::TypeRegistry::Instance().FindByName("TestDockAgain"), nullptr);
}

// Syntax errors and numbers no double can hold name the file and, where the reader got that far, the field.
TEST(JsonParseFile, ErrorsNameTheFileAndTheField) {
    std::vector<std::pair<const char*, const char*>> cases = {
        {"{\"a\": }", "Levels/level7: a: invalid JSON: parse error at line 1"},
        {"", "Levels/level7: invalid JSON: parse error at line 1"},
        {"[1, 2", "Levels/level7: [1]: invalid JSON: parse error at line 1"},
        {R"({"grid": [{"col": 1}, {"col": 1e999}]})",
         "Levels/level7: grid[1].col: invalid JSON: number overflow"},
        {R"({"a": {"b": [0, [2, -1e400]]}})", "Levels/level7: a.b[1][1]: invalid JSON: number overflow"},
    };
    // 5000 nested arrays must end in a JsonError, not in exhausted stack space.
    const std::string deep = "{\"meta\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // cases stores bare pointers, so deep has to stay alive and unchanged until the loop is done.
    cases.push_back({deep.c_str(), "Levels/level7: meta[0][0]"});
    for (const auto& [text, expected] : cases) {
        try {
            ParseFile(text, "Levels/level7");
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& e) {
            const std::string message = e.what();
            // rfind from position 0 can match just at the start, so this asks whether the message
            // begins with the expected text. The parser's own wording after it is left open.
            EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
        }
    }
    EXPECT_EQ(ParseFile(R"({"b": 1, "a": 2})", "x").begin().key(), "b"); // order as written
}

} // namespace
