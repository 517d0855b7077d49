#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using engine::Engine;
using engine::GameObject;

namespace {
// An interface that is not a component, listed first so the component part sits at an offset.
struct Labelled {
    virtual ~Labelled() = default;
    int label = 7;
};
struct Plain : engine::Component {};
struct LabelledPart : Labelled, engine::Component {};
struct DerivedPart : LabelledPart {};
} // namespace

// Lookups remember per concrete type where T sits, so each answer must still match a fresh dynamic_cast
// for every object, whatever type was looked at first.
TEST(ComponentLookup, AnswersMatchDynamicCastForEveryConcreteType) {
    Engine engine;
    std::vector<engine::Component*> parts;
    for (int round = 0; round < 2; ++round) { // the second round meets the remembered answers
        parts.push_back(GameObject::Create("plain")->AddComponent<Plain>());
        parts.push_back(GameObject::Create("labelled")->AddComponent<LabelledPart>());
        parts.push_back(GameObject::Create("derived")->AddComponent<DerivedPart>());
    }
    for (engine::Component* part : parts) {
        const GameObject* go = part->gameObject();
        EXPECT_EQ(go->GetComponent<Plain>(), dynamic_cast<Plain*>(part)) << go->name();
        EXPECT_EQ(go->GetComponent<LabelledPart>(), dynamic_cast<LabelledPart*>(part)) << go->name();
        EXPECT_EQ(go->GetComponent<DerivedPart>(), dynamic_cast<DerivedPart*>(part)) << go->name();
        // An interface beside the component: the table keeps its offset, which differs from the component's.
        EXPECT_EQ(engine::ComponentCast<Labelled>(part), dynamic_cast<Labelled*>(part)) << go->name();
        if (auto* labelled = go->GetComponent<LabelledPart>()) {
            EXPECT_EQ(labelled->label, 7);
        }
        EXPECT_EQ(go->GetComponent<engine::Component>(), go->transform()) << go->name();
    }
    EXPECT_EQ(engine.FindObjectsOfType<LabelledPart>().size(), 4u);
    EXPECT_EQ(engine.FindObjectsOfType<DerivedPart>().size(), 2u);
}
