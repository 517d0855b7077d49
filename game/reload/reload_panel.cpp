/*
 * Builds a small overlay once, hidden, and afterwards only swaps its text and switches its root
 * object on or off. The root carries the canvas, a tinted box sits inside it, and one text inside
 * the box holds the whole message.
 */
#include "game/reload/reload_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/core/ui/stretch_to_parent.h"

namespace {

// Anchors are fractions of the parent, and the zero size delta adds nothing to them, so the text
// follows the box when the screen size changes.
engine::Text* AddText(engine::GameObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      float fontSize, glm::vec4 colour) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = {0.0f, 0.0f};
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = colour;
    text->alignment = engine::TextAlignment::TopLeft;
    text->raycastTarget = false;
    return text;
}

} // namespace

ReloadPanel::ReloadPanel(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ReloadPanel", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    Kiln::Core::StretchToParent(root);
    // A box over the top half: the playfield stays in sight below it.
    engine::GameObject* box = engine::GameObject::Create("Box", root->transform());
    auto* rect = box->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.02f, 0.45f};
    rect->anchorMax = {0.98f, 0.98f};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* background = box->AddComponent<engine::Image>();
    background->color = glm::vec4(0.35f, 0.05f, 0.05f, 0.92f);
    background->raycastTarget = false;
    // One text: the heading on its first line, then the problems.
    _body = AddText(box, "Problems", {0.03f, 0.03f}, {0.97f, 0.97f}, 15.0f, glm::vec4(1.0f));
    _body->minFontScale = 0.6f;
    // Hidden until the first Show.
    root->SetActive(false);
    _root = root;
}

// Replaces the earlier message. The heading counts all problems while the list stops at MaxLines:
// 15 problems give 12 lines and "... and 3 more".
void ReloadPanel::Show(const std::vector<std::string>& problems) {
    if (!_root) return;
    std::string body = "Content not reloaded: " + std::to_string(problems.size()) + " problem" +
                       (problems.size() == 1 ? "" : "s") + "\n\n";
    for (std::size_t i = 0; i < problems.size() && i < MaxLines; ++i)
        body += problems[i] + "\n";
    // The test also keeps the unsigned subtraction from wrapping below zero.
    if (problems.size() > MaxLines)
        body += "... and " + std::to_string(problems.size() - MaxLines) + " more\n";
    body += "\nThe game goes on with the data it had. Fix the file and save it to try again.";
    _body->text = body;
    _root->SetActive(true);
}

void ReloadPanel::Hide() {
    if (_root) _root->SetActive(false);
}

bool ReloadPanel::shown() const {
    return _root && _root->activeSelf();
}

// Hide leaves the text in place, so this still returns the last message while the panel is hidden.
std::string ReloadPanel::text() const {
    return _body ? _body->text : std::string();
}
