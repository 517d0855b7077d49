/*
 * Gives the JSON tests a small model to read and write: a level with cells and a payload, where
 * some objects are of derived types. Each record passes its members to Read and Write by name, and
 * the path in where travels down with the reads so that an error can say which field failed. Call
 * RegisterTypes before handling a level that holds a Dock or a Packaging. The default values and
 * the order of the Write calls are part of what the tests check.
 */
#pragma once
// Small records shaped like the level model: a list of cells where docks carry "$type",
// and an abstract payload member that always does.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json_read.h"
#include "engine/json/json_types.h"
#include "engine/json/json_write.h"

namespace testrecords {

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

// Stored in JSON as the integer. Up and Left are passed to ReadEnum as the ends of the valid
// range, so the values must stay without gaps between them.
enum class Dir { Up = 0, Right = 1, Down = 2, Left = 3 };

struct Node {
    int offsetX = 0;
    // Not empty by default, so a product that is missing can be told from one written as "".
    std::string product = "none";
    void FromJson(const Json& j, const std::string& where) {
        Read(j, "offsetX", offsetX, where);
        Read(j, "product", product, where);
    }
    void ToJson(Json& j) const {
        Write(j, "offsetX", offsetX);
        Write(j, "product", product);
    }
};

// Serves both as a record of its own and as the base of Dock. As the declared type of the level's
// list it is written without "$type", so it needs no registration.
struct Cell : engine::json::PolymorphicRecord {
    int col = 0;
    int row = 0;
    bool walkable = false;
    Dir rotation = Dir::Up;
    std::vector<Node> nodes;
    std::string prefab = "floor";
    void WriteJson(Json& j) const override {
        Write(j, "col", col);
        Write(j, "row", row);
        Write(j, "walkable", walkable);
        Write(j, "rotation", rotation);
        Write(j, "nodes", nodes);
        Write(j, "prefab", prefab);
    }
    void ReadJson(const Json& j, const std::string& where) override {
        Read(j, "col", col, where);
        Read(j, "row", row, where);
        Read(j, "walkable", walkable, where);
        // Checks the range from 0 to 3 while reading: a 9 is an error and does not end up in the
        // enumeration.
        engine::json::ReadEnum(j, "rotation", rotation, Dir::Up, Dir::Left, where);
        Read(j, "nodes", nodes, where);
        Read(j, "prefab", prefab, where);
    }
};

struct Dock : Cell {
    double price = 5.0;
    std::vector<int> levels;
    void WriteJson(Json& j) const override {
        // The base has to come first, since the order of these calls is the order of the members
        // in the text. The read below follows the same order.
        Cell::WriteJson(j);
        Write(j, "price", price);
        Write(j, "levels", levels);
    }
    void ReadJson(const Json& j, const std::string& where) override {
        Cell::ReadJson(j, where);
        Read(j, "price", price, where);
        Read(j, "levels", levels, where);
    }
};

// Abstract: only readable through "$type".
struct Payload : engine::json::PolymorphicRecord {
    // Pure virtual, which keeps Payload from being created directly; the reader needs a registered
    // type name to know what to build.
    virtual std::string Describe() const = 0;
};

struct Packaging : Payload {
    float camSize = 7.5f;
    std::int64_t stamp = 0;
    std::vector<std::string> purchased;
    // Starts with an entry, so a test can see that a payload without "names" keeps its default.
    std::map<std::string, std::string> names{{"city", "defaultCity"}};
    std::string Describe() const override { return "packaging"; }
    void WriteJson(Json& j) const override {
        Write(j, "camSize", camSize);
        Write(j, "stamp", stamp);
        Write(j, "purchased", purchased);
        Write(j, "names", names);
    }
    void ReadJson(const Json& j, const std::string& where) override {
        Read(j, "camSize", camSize, where);
        Read(j, "stamp", stamp, where);
        Read(j, "purchased", purchased, where);
        Read(j, "names", names, where);
    }
};

// Registered, but not a Payload nor a Cell.
struct Unrelated : engine::json::PolymorphicRecord {
    // Nothing to write or read: the type serves to give "$type" a name that is known but fits
    // neither member of the level.
    void WriteJson(Json&) const override {}
    void ReadJson(const Json&, const std::string&) override {}
};

// Derived but never registered.
struct UnregisteredDock : Dock {};

struct Level {
    int width = 4;
    int height = 3;
    // Held by pointer so that a Dock keeps its own type in a list of cells. A copied Level shares
    // its cells with the original.
    std::vector<std::shared_ptr<Cell>> cells;
    std::shared_ptr<Payload> payload;
    void FromJson(const Json& j, const std::string& where) {
        // Members are read one after another into the live object, so an error in cells comes
        // after width and height have been set.
        Read(j, "width", width, where);
        Read(j, "height", height, where);
        Read(j, "cells", cells, where);
        Read(j, "payload", payload, where);
    }
    void ToJson(Json& j) const {
        Write(j, "width", width);
        Write(j, "height", height);
        Write(j, "cells", cells);
        Write(j, "payload", payload);
    }
};

// UnregisteredDock is left out on purpose, because a test expects writing it to fail. The results
// are ignored, since a repeated call registers the same pairs and changes nothing.
inline void RegisterTypes() {
    engine::json::RegisterType<Dock>("TestDock");
    engine::json::RegisterType<Packaging>("TestPackaging");
    engine::json::RegisterType<Unrelated>("TestUnrelated");
}

} // namespace testrecords
