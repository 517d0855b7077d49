/*
 * Turns a drag over the playfield into a list of points and a line that shows it. StartDrawing
 * makes the line and starts a routine that samples the pointer once a frame until EndDrawing stops
 * it. SetDrawing then reverses the line and pulses it, while DrawNegativeAnim pulses it red and
 * destroys it. Each recorded point adds one vertex as long as the line exists, and the reversal
 * relies on that match.
 */
#include "game/playfield/path_drawing/line_drawer.h"

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/presentation/line_renderer.h"
#include "engine/resources/resources.h"
#include "game/state/lazy.h"

namespace {

// The point under the pointer on `layer`, seen from the main camera.
bool PointerHit(const char* layer, glm::vec3& point) {
    // Without a main camera nothing counts as hit. `point` is written only when the result is
    // true, so callers must test that first.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Engine::Current().input().pointerPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, LineDrawer::kRayDistance, engine::LayerMask::GetMask(layer), hit))
        return false;
    point = hit.point;
    return true;
}

void SetWidths(engine::LineRenderer& line, float width) {
    line.startWidth = width;
    line.endWidth = width;
}

} // namespace

void LineDrawer::Awake() {
    Lazy::LineDrawer.Set(this);
}

void LineDrawer::StartDrawing() {
    engine::GameObject* lineObject = nullptr;
    if (!lineRendererPrefab.empty())
        lineObject = engine::Engine::Current().resources().InstantiateTemplate(lineRendererPrefab);
    // Also the fallback when the template can't be instantiated, so there is a line to draw on
    // either way.
    if (!lineObject) lineObject = engine::GameObject::Create("DrawnPath");
    auto* line = lineObject->GetComponent<engine::LineRenderer>();
    if (!line) line = lineObject->AddComponent<engine::LineRenderer>();
    lineRenderer = line;
    line->startWidth = kDrawStartWidth;
    line->endWidth = kDrawEndWidth;
    line->material = arrowMaterial;
    // Has to follow the assignment of lineRenderer: run earlier, it would wipe the vertices of the
    // previous line, which may still be on show with its own effect.
    ClearDrawing();
    // Two recordings at once would both append to pathPoints.
    if (drawRoutine) StopRoutine(drawRoutine);
    drawRoutine = StartRoutine(RecordingRoutine());
}

void LineDrawer::ClearDrawing() {
    pathPoints.clear();
    alternatePathPoints.clear();
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

void LineDrawer::EndDrawing() {
    if (drawRoutine) StopRoutine(drawRoutine);
    drawRoutine = {};
}

void LineDrawer::KillDrawing() {
    ClearDrawing();
    EndDrawing();
    if (lineRenderer) engine::Engine::Current().Destroy(lineRenderer->gameObject());
    lineRenderer.reset();
}

void LineDrawer::AddPoint(glm::vec3 point, glm::vec3 vertex) {
    pathPoints.push_back(point);
    // The point is kept even when the line is gone, so the path doesn't depend on its display.
    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(lineRenderer->positionCount() + 1);
    lineRenderer->SetPosition(lineRenderer->positionCount() - 1, vertex);
}

void LineDrawer::AppendStepsTowards(glm::vec3 target) {
    if (pathPoints.empty()) return;
    // A copy, because AddPoint may reallocate pathPoints.
    const glm::vec3 last = pathPoints.back();
    float remaining = glm::length(target - last);
    if (remaining <= kStep) return;
    const glm::vec3 direction = remaining <= 0.00001f ? glm::vec3(0.0f) : (target - last) / remaining;
    do {
        const glm::vec3 next = pathPoints.back() + kStep * direction;
        // The vertex runs one step ahead of its point, so the arrow tip leads the recorded path.
        AddPoint(next, next + kStep * direction);
        // A target 1.0 away adds points at 0.3, 0.6 and 0.9 and leaves 0.1. The rest is not lost:
        // the next call measures from the last point again.
        remaining -= kStep;
    } while (remaining > kStep);
}

engine::Routine LineDrawer::RecordingRoutine() {
    for (;;) {
        glm::vec3 point;
        if (PointerHit("DrawLayer", point)) {
            // The first hit is stored as it is; later hits only give the direction and length for
            // evenly spaced steps.
            if (pathPoints.empty())
                AddPoint(point, point);
            else
                AppendStepsTowards(point);
        }
        // Independent of the drawing plane: it stores the hit itself, at most one a frame, and
        // only when it lies more than 0.1 from the last one.
        if (isAlternatePathEnabled && PointerHit("PathLayer", point)) {
            if (alternatePathPoints.empty() ||
                glm::length(point - alternatePathPoints.back()) > kAlternateStep)
                alternatePathPoints.push_back(point);
        }
        co_await engine::EndOfFrame();
    }
}

void LineDrawer::SetDrawingWithEndPoint(glm::vec3 endPoint) {
    // Does nothing while no point is recorded, since there is no last point to extend from.
    AppendStepsTowards(endPoint);
    StartRoutine(EndPointRoutine());
}

engine::Routine LineDrawer::EndPointRoutine() {
    co_await engine::EndOfFrame();
    SetDrawing();
}

void LineDrawer::SetDrawing() {
    if (!lineRenderer) return;
    engine::LineRenderer& line = *lineRenderer;
    const int points = static_cast<int>(pathPoints.size());
    for (int i = 0; i < line.positionCount(); ++i) {
        // With 4 points, vertex 0 takes point 3 and vertex 3 takes point 0. This also replaces the
        // vertices that ran one step ahead. pathPoints itself keeps its order, oldest first.
        const int pointIndex = points - 1 - i;
        // More vertices than points: the extra ones are logged and stay where they are.
        if (pointIndex < 0) {
            engine::Engine::Current().log().Error("Line renderer i: {0}, count: {1}", i, points);
            continue;
        }
        line.SetPosition(i, pathPoints[static_cast<std::size_t>(pointIndex)]);
    }
    line.material = setMaterial;
    SetWidths(line, kSetWidth);
    StartRoutine(SuccessPulse(lineRenderer));
}

// Holds its own reference to the line, so a new drag that replaces lineRenderer doesn't move the
// pulse onto the new line.
engine::Routine LineDrawer::SuccessPulse(engine::Ref<engine::LineRenderer> line) {
    if (!line) co_return;
    float width = line->startWidth;
    bool rising = true;
    for (;;) {
        co_await engine::NextFrame();
        if (!line) co_return; // the truck parked and took its line away
        const float step = 1.5f * static_cast<float>(engine::Engine::Current().time().deltaTime);
        width += rising ? step : -step;
        SetWidths(*line, width);
        // Widens from 0.2 to 0.3 and back at 1.5 a second, so the pulse takes about 0.13 seconds.
        if (rising && width >= 0.3f) rising = false;
        if (!rising && width <= kSetWidth) {
            SetWidths(*line, kSetWidth);
            co_return;
        }
    }
}

engine::Routine LineDrawer::DrawNegativeAnim() {
    // Remembers the refused line, because StartDrawing may replace lineRenderer while this routine
    // waits.
    engine::Ref<engine::LineRenderer> line = lineRenderer;
    if (line) line->materialColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    float width = line ? line->startWidth : kDrawStartWidth;
    bool rising = true;
    for (;;) {
        co_await engine::NextFrame();
        const float step = 1.6f * static_cast<float>(engine::Engine::Current().time().deltaTime);
        width += rising ? step : -step;
        // The width is counted on even if the line has gone, so a caller waiting on the routine
        // still gets its end after the usual time, about 0.25 seconds from a width of 0.2.
        if (line) SetWidths(*line, width);
        if (rising && width >= 0.4f) rising = false;
        if (!rising && width <= 0.2f) break;
    }
    if (line) SetWidths(*line, 0.05f);
    // No other line has taken its place, so the points and the recording still belong to this drag
    // and go with it.
    if (line.get() == lineRenderer.get()) {
        KillDrawing();
    } else if (line) {
        // A new drag began during the pulse: only the refused line goes, the new one keeps drawing.
        engine::Engine::Current().Destroy(line->gameObject());
    }
}
