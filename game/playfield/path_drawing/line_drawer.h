#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class LineRenderer;
}

// Records the path a finger draws over the playfield as points 0.3 apart on the invisible drawing plane,
// shows it as a line, and plays the confirm or refuse effect when the drag ends on a dock.
class LineDrawer : public engine::Component {
public:
    static constexpr float kStep = 0.3f;           // spacing of recorded points
    static constexpr float kRayDistance = 50.0f;   // drawing-plane and path-layer casts
    static constexpr float kAlternateStep = 0.1f;  // spacing of the path-layer recording
    static constexpr float kDrawStartWidth = 0.2f; // while drawing
    static constexpr float kDrawEndWidth = 0.3f;
    static constexpr float kSetWidth = 0.2f; // confirmed line

    std::string lineRendererPrefab; // template of a line; empty: a plain line object
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<glm::vec3> pathPoints; // oldest first
    std::vector<glm::vec3> alternatePathPoints;
    bool isAlternatePathEnabled = false;
    engine::RoutineHandle drawRoutine;
    std::string setMaterial = "LineSet";
    std::string arrowMaterial = "LineArrow";

    void StartDrawing();
    // Empties both point lists and the line's vertices.
    void ClearDrawing();
    // Stops recording; points and line stay.
    void EndDrawing();
    // Clears, stops recording and destroys the line.
    void KillDrawing();
    // Turns the line around (so it runs from the dock back to the truck), switches material and pulses.
    void SetDrawing();
    // Extends the recorded points towards the end point at once, then confirms the line a frame later.
    void SetDrawingWithEndPoint(glm::vec3 endPoint);
    // The refuse effect: red pulse, then the line is destroyed. Callers may wait on it.
    engine::Routine DrawNegativeAnim();

    void Awake() override;

private:
    engine::Routine RecordingRoutine();
    engine::Routine EndPointRoutine();
    engine::Routine SuccessPulse(engine::Ref<engine::LineRenderer> line);
    // Appends points kStep apart from the last point towards `target` while more than a step remains.
    void AppendStepsTowards(glm::vec3 target);
    void AddPoint(glm::vec3 point, glm::vec3 vertex);
};
