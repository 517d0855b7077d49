#pragma once
#include <limits>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// Sizes a panel around its text: on the controlled axes the panel (and, with ResizeTextObject, the text's
// own box) takes the text's preferred size within MinSize and MaxSize, plus Padding. It follows the text:
// a change of the text, of the panel's size or of the axes refreshes it on the next frame. Text larger
// than MaxSize is drawn smaller to fit (the text's own minFontScale), never cut inside a word.
class TextSizer : public engine::Component {
public:
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    engine::Ref<engine::Text> Text;
    bool ResizeTextObject = true;
    glm::vec2 Padding{0.0f};
    glm::vec2 MaxSize{1000.0f, std::numeric_limits<float>::infinity()};
    glm::vec2 MinSize{0.0f};
    Mode ControlAxes = Mode::Both;

    float MinX() const;
    float MinY() const;
    float MaxX() const;
    float MaxY() const;

    // Sizes on the next frame.
    void Refresh() { _forceRefresh = true; }
    void RefreshImmediate();
    // Whether the panel already fits the text as it is now (nothing for a refresh to do).
    bool UpToDate() const;

    void Start() override { Refresh(); }
    void Update() override;

private:
    bool Controls(Mode axis) const { return (static_cast<int>(ControlAxes) & static_cast<int>(axis)) != 0; }
    engine::RectTransform* Self() const;
    std::string _lastText;
    Mode _lastControlAxes = Mode::None;
    glm::vec2 _lastSize{-1.0f};
    bool _forceRefresh = true;
};
