/*
 * Supplies a default banner background as a template built in code. The registered function
 * creates a canvas, a safe area and a white strip, and returns the root for MyAdManager to
 * instantiate.
 */
#include "services/ads/pacing/banner_canvas.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/pacing/my_ad_manager.h"
#include "services/core/ui/stretch_to_parent.h"

namespace {

constexpr int BannerCanvasSortingOrder = 900; // above the HUD and popups, below a full-screen ad

} // namespace

void RegisterBannerCanvasTemplate() {
    auto& templates = engine::Engine::Current().templates();
    // A template registered earlier under this name wins, so a custom background is kept.
    if (templates.Has(MyAdManager::BannerCanvasTemplate)) return;
    templates.Register(MyAdManager::BannerCanvasTemplate, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(MyAdManager::BannerCanvasTemplate, parent);
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = BannerCanvasSortingOrder;
        Kiln::Core::StretchToParent(root);
        engine::GameObject* safeArea = engine::GameObject::Create("SafeArea", root->transform());
        Kiln::Core::StretchToParent(safeArea);
        // MyAdManager looks up SafeArea and then BannerBG by name, so both names and their nesting
        // must stay.
        engine::GameObject* background = engine::GameObject::Create("BannerBG", safeArea->transform());
        auto* rect = background->AddComponent<engine::RectTransform>();
        // Anchored across the bottom edge: the width follows the parent, and the pivot makes the
        // height grow upwards.
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        // Zero adds no width to the anchors; RecalculateBannerSize later replaces the height.
        rect->sizeDelta = {0.0f, 62.0f};
        auto* image = background->AddComponent<engine::Image>();
        image->color = glm::vec4(1.0f);
        image->raycastTarget = false;
        return root;
    });
}
