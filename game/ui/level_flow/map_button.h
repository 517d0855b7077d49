#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class MapItemData;
class MapPopup;

// One city on the map, drawn by its state; an unlocked city pulses until it is entered.
class MapButton : public engine::Component {
public:
    engine::Text* levelNoText = nullptr;
    engine::Text* cityText = nullptr;
    engine::GameObject* lockedImage = nullptr;
    engine::GameObject* lockImage = nullptr;
    engine::GameObject* currentImage = nullptr;
    engine::GameObject* finishedImage = nullptr;
    engine::Image* buttonImage = nullptr;
    glm::vec4 finishedColor{0.55f, 0.8f, 0.45f, 1.0f};
    glm::vec4 currentColor{1.0f, 0.8f, 0.3f, 1.0f};
    MapItemData* Data = nullptr; // the saved game's own record

    // Finds its parts; called by the map before Init.
    void Bind();
    void Init(int levelNo, MapItemData* data, MapPopup* mapPopup);
    void OnClicked();
    void Unlock();

private:
    engine::Routine ScaleLoop();
    void StopLoop();
    MapPopup* _mapPopup = nullptr;
    engine::RoutineHandle _scaleLoop;
};
