#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine
namespace Kiln::FTUE::Utils {
class SimpleScale;
}

// Once the city's key is in hand, a bubble beside the HUD's map button says which city it opened and
// that the map leads there; the map button pulses with it. It stays while the map is closed and goes
// once the player sets off for the next city. A tap on it opens the map too. While a tutorial leads the
// player, its own map step does the pointing instead.
class MapPrompt : public engine::Component {
public:
    static constexpr const char* TemplateName = "MapPrompt";

    engine::GameObject* bubble = nullptr;
    engine::Text* text = nullptr;
    engine::Button* mapButton = nullptr; // the HUD's, pulsed while the prompt shows

    // Built from its layout under `parent` (the HUD); null when the layout is missing.
    static MapPrompt* Create(engine::Transform* parent, engine::Button* mapButton);
    // The player is on the way to the next city: no more prompting in this one.
    static void SetOff();

    // Whether the prompt has something to say now.
    bool Wanted() const;
    void LateUpdate() override;

private:
    void Show(bool shown);
    bool _shown = false;
    engine::Ref<Kiln::FTUE::Utils::SimpleScale> _pulse; // its own, apart from any tutorial highlight's
};
