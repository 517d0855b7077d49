#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "game/economy/stats/holders/actor_stats.h"
#include "game/economy/stats/stats_holder.h"
#include "game/playfield/pathfinding/node.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

class ActionNode;
class PlayField;
class ProgressCanvas;
class ProductRequestCanvas;
class Item;
namespace Kiln::Idle::ItemVisualization {
class StackVisualizer;
} // namespace Kiln::Idle::ItemVisualization

// Base of everything that walks or drives over the grid (trucks, forklift employees): its cell, its moves
// along a found route at the actorSpeed stat, its turns, its skin and the skin's animation flags.
class Actor : public engine::Component, public Kiln::EffectsSystem::IStatsHolder, public ActorStats {
public:
    using Cell = glm::ivec2; // (row, col)

    Cell actorPlacementData{0, 0}; // the cell stood on; updated after every completed step
    engine::Ref<PlayField> playField;
    Cell gridSpawnIdx{0, 0};
    engine::Ref<ProgressCanvas> progressCanvas;
    engine::Ref<ProductRequestCanvas> productCanvas;
    engine::Ref<Kiln::Idle::ItemVisualization::StackVisualizer> inventoryVisualizer;
    engine::Ref<engine::Transform> skinParent;
    // actorSpeed (ActorStats): playfield units per second.
    std::vector<std::string> availableSkins;         // template names
    engine::RoutineHandle moveToDestionationRoutine; // empty while standing

    virtual void SetAction() {}
    // Replaces the current skin with availableSkins[index]; a negative index picks one at random.
    virtual void SetSkin(int index);
    // The actor's behaviour loop; the base waits one second and ends.
    virtual engine::Routine ActorLifeCycleRoutine();
    // Walks to the cell. Empty when the actor already stands there or there is no route.
    virtual engine::RoutineHandle SetDestination(int rowIdx, int colIdx,
                                                 std::optional<Cell> lookAt = std::nullopt);
    // Walks to the node's cell; with trigArrive the node hears ArriveActor on arrival (at once when the actor
    // already stands there). Empty when no walk was started; waiting on an empty handle resumes next frame.
    virtual engine::RoutineHandle SetDestination(ActionNode* node, bool trigArrive,
                                                 std::optional<Cell> lookAt = std::nullopt);
    // Places the actor on the cell, registers its stats under the playfield and hides its canvases.
    virtual void InitActor(PlayField* playField, int rowIdx, int colIdx);

    // Every animator of the current skin, collected on first use after a skin change.
    const std::vector<engine::Ref<engine::Animator>>& Animators();
    void SetAnimatorsBool(const std::string& parameter, bool value);

    // Pops the route cell by cell; then the optional final turn; then the arrival callback.
    engine::Routine MoveToDestinationRoutine(NodeStack nodeStack, std::function<void()> arriveCallback,
                                             std::optional<Cell> lookAt);
    // Turns (0.1 s) to face the cell as seen from the current cell; cb runs when the turn is done.
    void LookAtNode(int row, int col, std::function<void()> cb);
    void OnItemCountChanged(Item* item, int count);

    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { ActorStats::AddStatsTo(table); }
    void OnDestroy() override;

private:
    engine::Tween TurnTowards(Cell cell);
    // Route search from the current cell; stops a running move. Empty when the playfield has no route.
    NodeStack PlanRoute(Cell target);
    engine::RoutineHandle StartMove(NodeStack route, std::function<void()> arriveCallback,
                                    std::optional<Cell> lookAt);
    void UnsubscribeInventory();

    std::vector<engine::Ref<engine::Animator>> _animators;
    engine::Ref<Kiln::Idle::ItemVisualization::StackVisualizer> _subscribedInventory;
    std::uint64_t _itemAddedToken = 0;
    std::uint64_t _itemRemovedToken = 0;
};
