#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// The running game's seams that some layer must fill. A slot left empty would make that layer's work
// silently skipped, so the full start-up names every one that is empty.

// Before the game manager is created: its hooks, the product catalog, the station components, the
// templates and the playfield scene.
std::vector<std::string> EmptyStartSeams(engine::Engine& engine, const std::string& playfieldSceneName);
// Once a level is in place: the objects the playfield scene registers.
std::vector<std::string> EmptyLevelSeams();
