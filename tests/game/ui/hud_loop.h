#pragma once
#include "e2e/loop/loop_game.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud/hud_templates.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/ui_find.h"

// The whole game with its HUD, driven only by scripted touches: on the playfield at the screen points the
// camera gives, on the HUD at the middle of its widgets.
class HudLoop : public LoopGame {
public:
    explicit HudLoop(std::unique_ptr<engine::MemoryPreferenceStore> prefs = nullptr)
        : LoopGame(std::move(prefs)) {
        RegisterHudTemplates();
        hudObject = engine::GameObject::Instantiate(MainHud::TemplateName); // in the game manager's scene
        hud = hudObject->GetComponent<MainHud>();
        Start();
    }

    void TapScreen(glm::vec2 screen, int frames = 2) {
        engine.input().Tap(screen);
        Run(frames);
    }
    void TapWorld(glm::vec3 world, int frames = 2) { TapScreen(Screen(world), frames); }
    void TapWidget(engine::GameObject* widget, int frames = 2) {
        ASSERT_NE(widget, nullptr);
        TapScreen(widget->GetComponent<engine::RectTransform>()->screenRect().center(), frames);
    }
    void Tap(const std::string& path, int frames = 2) { TapWidget(ui_find::Object(hudObject, path), frames); }
    template <class T>
    T* Get(const std::string& path) const {
        return ui_find::Get<T>(hudObject, path);
    }

    engine::GameObject* hudObject = nullptr;
    MainHud* hud = nullptr;
};
