#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

// The panel over the game that lists why changed content was not reloaded: one line per problem, each
// naming its file and field. It takes no touch, so the game goes on under it.
class ReloadPanel {
public:
    static constexpr int SortingOrder = 950; // above the HUD, popups and banner; below a full-screen ad
    static constexpr std::size_t MaxLines = 12;

    // Builds the panel, hidden, under `parent`.
    explicit ReloadPanel(engine::Transform* parent);
    void Show(const std::vector<std::string>& problems);
    void Hide();
    bool shown() const;
    // What the panel says now (its heading, the problems listed and the closing line).
    std::string text() const;

private:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Text> _body;
};
