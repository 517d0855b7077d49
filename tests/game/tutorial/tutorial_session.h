/*
 * Starts a game, waits for its first level and gives the tests short ways to look at it and touch
 * it. The queries go through the game's static accessors and return live objects, so they need a
 * loaded level. A gesture turns a widget or a world position into a screen point, hands it to the
 * input and then steps the engine, so its effect can be checked as soon as it returns. DoTheDrag
 * joins the pieces: it waits for the hand, finds a truck and a dock, and draws one to the other.
 */
#pragma once
// A fresh game as the app starts it (the tutorial with it), played only through the engine's touches: on
// the playfield at the screen points the camera gives, on the HUD at the middle of its widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/truck.h"
#include "game/actors/truck_node.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/camera_control/grid_editor_controller.h"
#include "game/startup/game_startup.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/testing/frame_stepping.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/ui_find.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/game_tutorials/ftue.h"

class TutorialSession {
public:
    // With a directory, a second session can take up the saved game of a first; without one, the
    // start options keep their data directory unset.
    explicit TutorialSession(std::optional<std::filesystem::path> dataDir = std::nullopt)
        : session(Options(std::move(dataDir))), engine(session.engine()) {
        // EXPECT and not ASSERT, because ASSERT returns from the function it is in and cannot be
        // used in a constructor. A level that fails to load is reported, but the test goes on.
        EXPECT_TRUE(session.RunUntilLevelLoaded());
    }

    static GameStartOptions Options(std::optional<std::filesystem::path> dataDir) {
        GameStartOptions options;
        // A fixed seed, so that what is drawn from it comes out the same in each run.
        options.seed = 3;
        options.dataDir = std::move(dataDir);
        return options;
    }

    MainHud& Hud() const { return *Lazy::mainHud.As<MainHud>(); }
    // May be null while one city gives way to the next, so a test that crosses cities checks it
    // before use.
    PackagingPlayfield* Playfield() const { return Lazy::PlayField.As<PackagingPlayfield>(); }
    GameManager& Manager() const { return *session.gameManager(); }
    Kiln::FTUE::FTUEManager& Tutorial() const { return *FTUE::Instance()->Manager; }
    bool Flag(const std::string& name) const { return Tutorial().EvaluateBoolean(name); }
    Kiln::FTUE::CanvasHighlighter& Highlighter() const { return *Kiln::FTUE::CanvasHighlighter::Instance(); }
    // The highlighter knows elements by their RectTransform, so the component given is first
    // traced to the one on its object. A null widget counts as not lifted.
    bool Lifted(engine::Component* widget) const {
        return widget &&
               Highlighter().IsHighlighted(widget->gameObject()->GetComponent<engine::RectTransform>());
    }
    // With no scroller in the scene the answer is false, the same as for one that is free to
    // scroll.
    bool ScrollLocked() const {
        auto* scroller = engine.FindObjectOfType<GridEditorController>();
        return scroller && scroller->Locked();
    }
    // Asks for activeInHierarchy, so a hand under a hidden parent counts as not shown even when it
    // is active itself.
    bool HandShown() const { return Hud().dragHand && Hud().dragHand->gameObject()->activeInHierarchy(); }

    void Run(int frames) { game_testing::StepFrames(engine, frames); }
    void RunSeconds(double seconds) { game_testing::StepSeconds(engine, seconds); }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        return game_testing::StepUntil(engine, condition, maxSeconds);
    }

    glm::vec2 Screen(glm::vec3 world) const {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // The tap is only handed to the input here; the game acts on it in the frames that follow.
    // With zero frames a caller would still see the state before the tap.
    void TapScreen(glm::vec2 screen, int frames = 3) {
        engine.input().Tap(screen);
        Run(frames);
    }
    void TapWidget(engine::GameObject* widget, int frames = 3) {
        ASSERT_NE(widget, nullptr);
        // The centre is taken once, at the moment of the call, so a widget that is still sliding
        // should be given time to settle first.
        TapScreen(widget->GetComponent<engine::RectTransform>()->screenRect().center(), frames);
    }
    void Tap(const std::string& hudPath, int frames = 3) {
        TapWidget(ui_find::Object(Hud().gameObject(), hudPath), frames);
    }

    // Takes the first match in node order. A node may be empty or hold a truck in another state,
    // and with no truck waiting the result is null.
    Truck* WaitingTruck() const {
        for (const auto& node : Playfield()->truckArea->truckNodes)
            if (Truck* truck = node->occupiedTruck.get(); truck && truck->state == TruckState::WaitingForDraw)
                return truck;
        return nullptr;
    }
    // Goes by the dock's own index and not by its place in the list, where entries may also be
    // null.
    GridObjectTruckSupply* Dock(int index) const {
        for (const auto& dock : Playfield()->truckSupplyGridObjects)
            if (dock && dock->index == index) return dock.get();
        return nullptr;
    }
    static glm::vec3 DropZone(const GridObjectTruckSupply& dock) {
        const engine::BoxCollider* zone = dock._interactionTrigger.get();
        // The collider's centre is in its own local space and has to be turned into a world
        // position before the camera can project it.
        return zone->transform()->TransformPoint(zone->center);
    }
    // A finger down on the truck, along the road in front of the docks and up in the dock's drop zone.
    void DrawTruckTo(const Truck& truck, const GridObjectTruckSupply& dock) {
        const glm::vec3 from = truck.transform()->position();
        const glm::vec3 zone = DropZone(dock);
        const float laneZ = zone.z + 2.0f;
        // Three legs: out to the lane at the truck's own x, along the lane to the dock's x, then
        // in to the zone. The lane lies 2 units from the zone in z.
        const std::vector<glm::vec3> points{from, {from.x, 0.0f, laneZ}, {zone.x, 0.0f, laneZ}, zone};
        auto& input = engine.input();
        input.PressFinger(0, Screen(points.front()));
        engine.Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Eight frames to a world unit, so a leg of 2.5 units takes 20. The minimum of one
            // keeps a leg of no length from dividing by zero below.
            const int frames = std::max(1, static_cast<int>(glm::length(points[i] - points[i - 1]) * 8.0f));
            for (int f = 1; f <= frames; ++f) {
                // Projected anew in each frame, so the finger keeps to the world path even if the
                // camera moves. At the last frame the fraction is 1 and the finger is exactly on
                // the corner.
                input.MoveFinger(
                    0, Screen(points[i - 1] + (points[i] - points[i - 1]) * (float(f) / float(frames))));
                engine.Step();
            }
        }
        input.ReleaseFinger(0);
        engine.Step();
    }
    // The drag lesson, done the way it asks: the first waiting truck onto the first dock.
    void DoTheDrag() {
        // Both are waited for, since the next line dereferences the truck. A failure leaves only
        // this helper; the calling test runs on.
        ASSERT_TRUE(RunUntil([this] { return HandShown() && WaitingTruck(); }, 10.0));
        DrawTruckTo(*WaitingTruck(), *Dock(0));
    }

    // Declared before engine, which refers into it: members are initialised in this order, so the
    // session has to exist first.
    GameSession session;
    engine::Engine& engine;
};
