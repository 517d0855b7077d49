#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "game/tuning/tuning_fields.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

// The tuning panel's widgets, drawn and hit as every other widget: a box over the lower half of the view
// with the speed, money and milestone buttons, one page of a level's numbers with a - and a + each, the
// page buttons, Undo edits and Save, and a line for what happened. It only shows; the panel decides.
class TuningPanelView {
public:
    static constexpr int SortingOrder = 940; // above the HUD and popups, below the reload panel and ads
    static constexpr const char* RootName = "TuningPanel";

    // What a row shows: the label, the value as written and whether it differs from the saved file.
    struct Row {
        std::string label;
        std::string value;
        bool edited = false;
    };

    explicit TuningPanelView(engine::Transform* parent);

    void SetShown(bool shown);
    bool shown() const;

    void ShowHeading(const std::string& text);
    void ShowSpeed(const std::string& text);
    void ShowPage(const std::string& title, const std::vector<Row>& rows);
    void ShowStatus(const std::string& text, bool problem);
    std::string status() const;

    // The widgets the panel listens to.
    engine::Button* close = nullptr;
    engine::Button* slower = nullptr;
    engine::Button* faster = nullptr;
    engine::Button* grantSmall = nullptr;
    engine::Button* grantLarge = nullptr;
    engine::Button* nextMilestone = nullptr;
    engine::Button* previousPage = nullptr;
    engine::Button* nextPage = nullptr;
    engine::Button* undo = nullptr;
    engine::Button* save = nullptr;
    std::vector<engine::Button*> minus; // one per row
    std::vector<engine::Button*> plus;

    engine::GameObject* root() const { return _root.get(); }

private:
    struct RowWidgets {
        engine::GameObject* row = nullptr;
        engine::Text* label = nullptr;
        engine::Text* value = nullptr;
    };

    engine::Ref<engine::GameObject> _root;
    engine::Text* _heading = nullptr;
    engine::Text* _speed = nullptr;
    engine::Text* _pageTitle = nullptr;
    engine::Text* _status = nullptr;
    std::vector<RowWidgets> _rows;
};
