#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Text;
} // namespace engine
class GridObjectTruckSupply;

namespace frontend {

class DrawContext;
struct MotionState;
struct SceneIndex;
class TextRenderer;

// What a dock says over itself in the world, as the front end sees it: its unlock price while it is for sale
// (a coin and the HUD's short money, breathing when the money is there), a notice fading where a drop was
// just refused, and its crate count, hung on the wall beside it so it never covers its workers or crates.
struct DockLabel {
    enum class Kind { Price, Notice, Stock };
    Kind kind;
    const GridObjectTruckSupply* dock;
    std::string text;
    glm::vec3 world;    // where it hangs
    float alpha = 1.0f; // a notice fades out
    float grow = 1.0f;  // an affordable price tag breathes
    bool affordable = false;
};

// The labels of this frame, on the unscaled clock (the notices come from the refusals `motion` saw).
std::vector<DockLabel> CollectDockLabels(const SceneIndex& scene, const MotionState& motion);
// Whether a world text is one a dock label shows instead (it is drawn there, not where it stands).
bool ShownAsDockLabel(const SceneIndex& scene, const engine::Text& text);
void DrawDockLabels(DrawContext& dc, TextRenderer& text, const engine::Camera& camera,
                    const std::vector<DockLabel>& labels);

} // namespace frontend
