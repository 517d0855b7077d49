/*
 * Builds the default consent popup in code and registers it as a template. Registering only stores
 * a function; each time the template is instantiated, that function creates a fresh object tree
 * under the given parent. Widget gives an object its size and place, Label and AnswerButton build
 * on it, and the last steps hand the finished parts to a PrePermissionPopup component on the root.
 */
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/core/consent/pre_permission_popup.h"
#include "services/core/ui/stretch_to_parent.h"

namespace Kiln::Core {
namespace {

constexpr int PopupSortingOrder = 1000; // above everything the game draws
constexpr const char* QuestionText =
    "Crateworks shows advertisements to stay free. May we use your device's advertising identifier to show "
    "you ads that fit your interests?";

// Sets only size and position; anchors and pivot keep the component's defaults, so positions are
// offsets from the default anchor.
engine::RectTransform* Widget(engine::GameObject* go, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return rect;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    float fontSize, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    Widget(go, size, position);
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlignment::Center;
    label->color = glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    // Keeps the text from catching presses, so that a press on a button's caption reaches the
    // button beneath it.
    label->raycastTarget = false;
    return label;
}

engine::Button* AnswerButton(engine::GameObject* panel, const std::string& name, const std::string& caption,
                             glm::vec2 position, glm::vec4 colour) {
    engine::GameObject* go = engine::GameObject::Create(name, panel->transform());
    Widget(go, {300.0f, 120.0f}, position);
    // The image gives the button its visible area, and it is what a press hits, as the caption
    // ignores raycasts.
    go->AddComponent<engine::Image>()->color = colour;
    auto* button = go->AddComponent<engine::Button>();
    // Replaces Label's dark default with white, which reads better on the coloured button.
    Label(go, "Label", caption, 44.0f, {300.0f, 120.0f})->color = glm::vec4(1.0f);
    return button;
}

} // namespace

// A template already registered under this name is kept, so a project can supply its own popup by
// registering it first.
void RegisterPrePermissionPopupTemplate() {
    auto& templates = engine::Engine::Current().templates();
    if (templates.Has(PrePermissionPopupTemplate)) return;
    // The function captures nothing, so it can run long after this call has returned.
    templates.Register(PrePermissionPopupTemplate, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(PrePermissionPopupTemplate, parent);
        root->AddComponent<engine::Canvas>()->sortingOrder = PopupSortingOrder;
        StretchToParent(root);
        // The backdrop catches every press, so nothing behind the popup reacts while it is open.
        root->AddComponent<engine::Image>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);

        engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
        Widget(panel, {860.0f, 620.0f});
        panel->AddComponent<engine::Image>()->color = glm::vec4(1.0f);
        engine::Text* text = Label(panel, "Text", QuestionText, 40.0f, {760.0f, 340.0f}, {0.0f, 90.0f});
        // The two buttons are 300 wide with positions 380 apart, which leaves a gap of 80 between
        // them. With centred pivots the text ends at y = -80 and the buttons begin at -140, so
        // they do not overlap.
        engine::Button* no = AnswerButton(panel, "NoButton", "No, thanks", {-190.0f, -200.0f},
                                          glm::vec4(0.55f, 0.57f, 0.6f, 1.0f));
        engine::Button* yes =
            AnswerButton(panel, "YesButton", "Yes", {190.0f, -200.0f}, glm::vec4(0.16f, 0.6f, 0.3f, 1.0f));

        // _tmpText stays empty here; Open tests each text separately, so remote content reaches
        // _text alone.
        auto* popup = root->AddComponent<PrePermissionPopup>();
        popup->_animParent = panel->transform();
        popup->_noButton = no;
        popup->_yesButton = yes;
        popup->_text = text;
        // OutBack runs from 0 to 1 and overshoots slightly before settling, so the panel pops in.
        popup->_openAnim = [](float f) { return engine::EvaluateEase(engine::Ease::OutBack, f); };
        // Animate feeds f from 0 to 1 when closing too, so the ease is subtracted from 1 to end at
        // scale 0. InBack first dips below 0, which makes the panel swell a little before it
        // shrinks.
        popup->_closeAnim = [](float f) { return 1.0f - engine::EvaluateEase(engine::Ease::InBack, f); };
        return root;
    });
}

} // namespace Kiln::Core
