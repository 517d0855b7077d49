/*
 * Folds the settings of an object's enabled groups with those of its ancestors. The three queries
 * share one upward walk and differ only in how they combine the values they meet.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject& go, F&& visit) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (const CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) visit(*group);
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    // Without an enabled group the result stays 1; two nested groups at 0.5 give 0.25.
    float alpha = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& go) {
    bool blocks = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace engine
