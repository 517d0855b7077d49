/*
 * Registers three scenes of one object each and checks how loading and unloading them changes the
 * active scene, the scene count and the live objects. Each registered callback builds its scene's
 * content when that scene is loaded, and the Tracker on every such object counts its own
 * destruction. Synchronous loads take full effect before LoadScene returns, while the background
 * load moves on only with engine steps.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"

using engine::Engine;
using engine::GameObject;
using engine::LoadSceneMode;

namespace {
struct Tracker : engine::Component {
    // Shared by the whole process, so a test that reads it has to set it to zero first.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// The order of these calls fixes the build indexes: Loader 0, Game 1, Playfield 2.
void RegisterScenes(Engine& engine) {
    engine.scenes().Register("Loader",
                             [](engine::Scene&) { GameObject::Create("loader")->AddComponent<Tracker>(); });
    engine.scenes().Register("Game",
                             [](engine::Scene&) { GameObject::Create("game")->AddComponent<Tracker>(); });
    engine.scenes().Register("Playfield",
                             [](engine::Scene&) { GameObject::Create("field")->AddComponent<Tracker>(); });
}
} // namespace

TEST(SceneManager, BuildIndexesFollowRegistrationAndUnknownScenesAreRefused) {
    Engine engine;
    RegisterScenes(engine);
    EXPECT_EQ(engine.scenes().BuildIndexOf("Game"), 1);
    EXPECT_EQ(engine.scenes().NameOfBuildIndex(2), "Playfield");
    engine::LogCapture log(engine.log());
    EXPECT_EQ(engine.scenes().LoadScene("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope", engine::LogLevel::Error));
    EXPECT_EQ(engine.scenes().LoadScene(7), nullptr);
}

TEST(SceneManager, SingleLoadReplacesScenesButKeepsSurvivorsAdditiveLoadAdds) {
    Engine engine;
    RegisterScenes(engine);
    Tracker::destroyed = 0;
    auto* loader = engine.scenes().LoadScene("Loader");
    auto* survivor = GameObject::Create("survivor");
    engine.DontDestroyOnLoad(survivor);
    // A Ref tests false once its object is destroyed, so it can be asked after the load that
    // removes the loader, where a plain pointer could not.
    engine::Ref<GameObject> loaderObject(loader->GetRootGameObjects().at(0));

    auto* game = engine.scenes().LoadScene("Game");
    EXPECT_FALSE(loaderObject);
    EXPECT_EQ(Tracker::destroyed, 1);
    EXPECT_EQ(engine.scenes().GetActiveScene(), game);
    EXPECT_EQ(survivor->scene(), engine.scenes().dontDestroyOnLoadScene());

    auto* field = engine.scenes().LoadScene("Playfield", LoadSceneMode::Additive);
    EXPECT_EQ(engine.scenes().GetActiveScene(), game) << "additive loads don't change the active scene";
    // Game and Playfield make two; the scene that holds the survivor is not counted.
    EXPECT_EQ(engine.scenes().sceneCount(), 2u);
    EXPECT_EQ(field->GetRootGameObjects().at(0)->name(), "field");
    EXPECT_EQ(engine.FindObjectsOfType<Tracker>().size(), 2u);

    EXPECT_TRUE(engine.scenes().UnloadScene(field));
    EXPECT_EQ(Tracker::destroyed, 2);
    EXPECT_FALSE(engine.scenes().UnloadScene(field));
}

TEST(SceneManager, BackgroundLoadHoldsActivationUntilAllowed) {
    Engine engine;
    RegisterScenes(engine);
    int loadedEvents = 0;
    engine.scenes().sceneLoaded.Subscribe([&](engine::Scene*, LoadSceneMode) { ++loadedEvents; });
    auto op = engine.scenes().LoadSceneAsync("Game");
    // Holds the load at 0.9 however many frames pass, with the scene not yet findable by name.
    // Once allowed, a single step finishes it.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i)
        engine.Step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().GetSceneByName("Game"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Game");
    EXPECT_EQ(loadedEvents, 1);
}
