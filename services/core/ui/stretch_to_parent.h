#pragma once

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Kiln::Core {

// Gives the object a rect that covers its parent exactly; service overlays build their full-screen layers
// with it.
engine::RectTransform* StretchToParent(engine::GameObject* go);

} // namespace Kiln::Core
