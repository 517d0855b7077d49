#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Kiln::Core {

// Sets the transform's local scale to the curve's value at f on all three axes.
namespace TransformExtensions {
void ScaleWithCurve(engine::Transform& transform, float f, const std::function<float(float)>& curve);
}

// The consent popup asking the player whether the game may personalise: it scales its panel in, takes one
// answer and scales out again. The animations run on real time, so they play while the game stands still.
class PrePermissionPopup : public engine::Component {
public:
    using Curve = std::function<float(float)>;

    // Authored parts.
    engine::Ref<engine::Transform> _animParent;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _yesButton;
    Curve _openAnim;
    Curve _closeAnim;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _tmpText;
    float _animDuration = 0.25f;

    void OnEnable() override;
    void OnDestroy() override;

    // Plays the opening over `duration` seconds, then lets the player answer.
    void Open(float duration, std::function<void()> noAction, std::function<void()> yesAction);
    // Plays the closing, then calls `callback` and destroys the popup.
    void Close(std::function<void()> callback);

private:
    void SetButtonsInteractable(bool interactable);
    void DetachButtons();
    engine::Routine Animate(float duration, Curve curve, std::function<void()> then);

    std::function<void()> _noAction;
    std::function<void()> _yesAction;
    std::uint64_t _noToken = 0;
    std::uint64_t _yesToken = 0;
    bool _closing = false;
};

// Registers the "PrePermissionPopup" template with the current engine when none is registered: a screen
// overlay with a dimmed backdrop and a panel ("Panel") holding the question ("Panel/Text") and the answers
// ("Panel/NoButton", "Panel/YesButton").
inline constexpr const char* PrePermissionPopupTemplate = "PrePermissionPopup";
void RegisterPrePermissionPopupTemplate();

} // namespace Kiln::Core
