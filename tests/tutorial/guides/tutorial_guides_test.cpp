/*
 * Checks that guides are filed per owner, keyed by the owner's address, and that clearing or
 * detaching destroys just what that owner filed. Tests add guides through the singleton, keep
 * references that turn false once an object is destroyed, and step a frame before reading them. An
 * owner whose last guide is removed loses its entry, so a null entry shows that the owner was
 * dropped. The last tests cover the templates that guides are built from.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tutorial/guides/guide_base.h"
#include "tutorial/guides/guide_templates.h"
#include "tutorial/guides/shoutout.h"
#include "tutorial/guides/tutorial_guides.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::GuideBase;
using Kiln::FTUE::TutorialGuides;

namespace {

struct Guides : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    TutorialGuides* guides = nullptr;
    engine::Transform* truck = nullptr;
    // Only the addresses are used, as keys, and nothing is ever filed under stranger.
    int stepA = 0, stepB = 0, stranger = 0; // owners

    // The camera helper comes first, so the screen size and the main camera are in place when the
    // singleton is fetched.
    void SetUp() override {
        kit_test::TopDownCamera(engine);
        guides = TutorialGuides::Instance();
        truck = engine::GameObject::Create("Truck")->transform();
    }

    // Everything a step puts up: a shout-out, a pointer, a direction arrow and a plain attachment.
    std::vector<engine::Ref<engine::GameObject>> FileAll(const void* owner) {
        std::vector<engine::Ref<engine::GameObject>> made;
        made.emplace_back(guides->AddShoutout(owner, truck, "Drag me", 60.0f)->gameObject());
        made.emplace_back(guides->AddPointer(owner, truck, 1.0f)->gameObject());
        made.emplace_back(guides->AddDirection(owner, truck, glm::vec3(5, 0, 5), 1.0f)->gameObject());
        // A plain object has to be filed by hand, while the Add calls file what they make. That
        // gives four guides per owner.
        auto* misc = engine::GameObject::Create("Sparkle");
        guides->AttachGuide(owner, misc);
        made.emplace_back(misc);
        return made;
    }
    static int Alive(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        int alive = 0;
        for (const auto& o : objects)
            alive += o ? 1 : 0;
        return alive;
    }
};

} // namespace

TEST_F(Guides, ClearingAnOwnerRemovesExactlyItsGuides) {
    const auto a = FileAll(&stepA);
    const auto b = FileAll(&stepB);
    ASSERT_EQ(guides->Entry(&stepA)->GuideCount(), 4u);

    EXPECT_TRUE(guides->ClearGuides(&stepA));
    // Gives the engine a frame to finish destroying before the references are counted.
    runner.Step();
    EXPECT_EQ(Alive(a), 0);
    EXPECT_EQ(Alive(b), 4);
    EXPECT_EQ(guides->Entry(&stepA), nullptr);
    EXPECT_EQ(guides->Entry(&stepB)->GuideCount(), 4u);
    EXPECT_FALSE(guides->ClearGuides(&stepA)); // nothing left to clear
    EXPECT_TRUE(truck);                        // what the guides pointed at is not theirs

    guides->ClearAllGuides();
    runner.Step();
    EXPECT_EQ(Alive(b), 0);
    EXPECT_EQ(guides->OwnerCount(), 0u);
}

TEST_F(Guides, DetachRemovesOnlyTheNamedGuideAndDropsAnEmptiedOwner) {
    GuideBase* mine = guides->AddPointer(&stepA, truck, 1.0f);
    GuideBase* theirs = guides->AddPointer(&stepB, truck, 1.0f);
    // Taken before detaching, since a raw pointer can't tell whether its object is still alive.
    engine::Ref<GuideBase> mineRef(mine), theirsRef(theirs);

    EXPECT_FALSE(guides->DetachGuide(&stranger, mine)); // an owner with nothing filed
    EXPECT_TRUE(guides->DetachGuide(&stepA, theirs));   // not stepA's: true, and nothing removed
    runner.Step();
    EXPECT_TRUE(theirsRef);
    EXPECT_EQ(guides->Entry(&stepA)->GuideCount(), 1u);

    // Detaching destroys the guide as well as unfiling it.
    EXPECT_TRUE(guides->DetachGuide(&stepA, mine));
    runner.Step();
    EXPECT_FALSE(mineRef);
    EXPECT_EQ(guides->Entry(&stepA), nullptr); // emptied, so dropped
    EXPECT_TRUE(theirsRef);

    // An entry left with nothing of its own is dropped by a detach that removes nothing.
    auto* misc = engine::GameObject::Create("Sparkle");
    guides->AttachGuide(&stepA, misc);
    guides->DetachGuide(&stepA, misc);
    EXPECT_EQ(guides->Entry(&stepA), nullptr);
}

TEST_F(Guides, AGuideDestroyedElsewhereStaysFiledUntilCleared) {
    GuideBase* pointer = guides->AddPointer(&stepA, truck, 1.0f);
    guides->AddPointer(&stepA, truck, 1.0f);
    // This goes past the guides, so the entry is not told and still counts 2. Clearing then has to
    // cope with the dead one.
    engine.Destroy(pointer->gameObject());
    runner.Step();
    EXPECT_EQ(guides->Entry(&stepA)->GuideCount(), 2u);
    EXPECT_TRUE(guides->ClearGuides(&stepA));
    EXPECT_EQ(guides->Entry(&stepA), nullptr);
}

TEST_F(Guides, AMissingTemplateGivesNoGuideAndIsLogged) {
    engine::LogCapture log(engine.log());
    engine.templates() = engine::Templates{}; // before the hand's template was first looked up
    EXPECT_EQ(guides->AddDragHand(&stepA, glm::vec3(0), glm::vec3(1)), nullptr);
    EXPECT_TRUE(log.Contains("[FTUE] No guide template \"FTUE/Guides/DragHand\"", engine::LogLevel::Error));
    // A failed add must not leave an empty entry behind.
    EXPECT_EQ(guides->Entry(&stepA), nullptr);
}

TEST_F(Guides, TheKitRegistersItsTemplatesWithoutReplacingAuthoredOnes) {
    engine::Templates templates;
    int authoredBuilds = 0;
    // Registered before EnsureGuideTemplates, which has to fill in the other paths and leave this
    // one alone.
    templates.Register(TutorialGuides::PointingArrowPath, [&](engine::Transform* parent) {
        ++authoredBuilds;
        return engine::GameObject::Create("Authored", parent);
    });
    Kiln::FTUE::EnsureGuideTemplates(templates);
    for (const char* path : {TutorialGuides::PointingTextPath, TutorialGuides::DirectionArrowPath,
                             TutorialGuides::BreadcrumbsPath, TutorialGuides::DragHandPath})
        EXPECT_TRUE(templates.Has(path)) << path;
    (*templates.Find(TutorialGuides::PointingArrowPath))(nullptr);
    // The one build is the call just above. A replaced factory would give 0, and one that was also
    // run during registration would give 2.
    EXPECT_EQ(authoredBuilds, 1);

    // The singleton did the same for the running engine when it was made.
    for (const std::string& prefab :
         {guides->PtrTextPrefab(), guides->PtrArrowPrefab(), guides->DirArrowPrefab(),
          guides->BreadcrumbsPrefab(), guides->DragHandPrefab()})
        EXPECT_FALSE(prefab.empty());
}
