/*
 * Puts short texts on the HUD over world points, reusing finished ones. ShowFloatingText asks Take
 * for a text, which comes from the idle list of its layout or, when that list is empty, from a
 * newly built layout. It then fills in the words, the icon and the place and starts the float. The
 * end hook set at building hides the text and returns it to the same list.
 */
#include "game/ui/hud/hud_floating_texts.h"

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/state/lazy.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/floating_text.h"
#include "game/ui/widgets/ui_layout.h"

HudFloatingTexts::HudFloatingTexts(engine::RectTransform& hudRect) : _hudRect(hudRect) {}

FloatingText* HudFloatingTexts::Take(const std::string& templateName) {
    auto& idle = (*_idle)[templateName];
    while (!idle.empty()) {
        FloatingText* text = idle.back().get();
        idle.pop_back();
        if (!text) continue; // destroyed with its parent while it waited
        // Last among the HUD's children, where a new one would go, so it draws above the older texts.
        engine::Transform* self = text->transform();
        self->SetSiblingIndex(self->parent()->children().size() - 1);
        text->Reset();
        text->gameObject()->SetActive(true);
        return text;
    }
    engine::GameObject* go = UiLayout::Instantiate(templateName, _hudRect.transform());
    if (!go) return nullptr;
    auto* text = go->AddComponent<FloatingText>();
    text->Bind();
    // The hook holds the pool weakly, so a text still floating after this object is gone finds no
    // pool and destroys itself instead of queuing in dead storage.
    std::weak_ptr<Idle> pool = _idle;
    text->onEnded = [pool, templateName](FloatingText& ended) {
        auto idle = pool.lock();
        if (!idle) {
            engine::Engine::Current().Destroy(ended.gameObject());
            return;
        }
        ended.gameObject()->SetActive(false);
        (*idle)[templateName].emplace_back(&ended);
    };
    return text;
}

void HudFloatingTexts::ShowFloatingText(const FloatingTextRequest& request) {
    FloatingText* text = Take(request.templateName);
    if (!text) return;
    text->SetString(request.prefix + MainHud::ShortMoney(request.amount));
    text->SetIcon(request.showIcon ? 0 : -1);
    if (auto* rect = text->_rt) {
        auto* camera = Lazy::mainCamera.As<engine::Camera>();
        const glm::vec2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(camera, request.worldPosition);
        // The world point is converted here, at the start; hudYOffset is added afterwards, in HUD
        // units rather than screen pixels.
        rect->SetLocalPosition(_hudRect.ScreenToLocal(screen) + glm::vec2(0.0f, request.hudYOffset));
    }
    text->StartFloating(request.offset, request.offsetX, request.duration);
}
