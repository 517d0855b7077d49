#include "game/ui/hud/hud_floating_texts.h"

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/state/lazy.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/floating_text.h"
#include "game/ui/widgets/ui_layout.h"

void HudFloatingTexts::ShowFloatingText(const FloatingTextRequest& request) {
    engine::GameObject* go = UiLayout::Instantiate(request.templateName, _hudRect.transform());
    if (!go) return;
    auto* text = go->AddComponent<FloatingText>();
    text->Bind();
    text->SetString(request.prefix + MainHud::ShortMoney(request.amount));
    text->SetIcon(request.showIcon ? 0 : -1);
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
        auto* camera = Lazy::mainCamera.As<engine::Camera>();
        const glm::vec2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(camera, request.worldPosition);
        rect->SetLocalPosition(_hudRect.ScreenToLocal(screen) + glm::vec2(0.0f, request.hudYOffset));
    }
    text->StartFloating(request.offset, request.offsetX, request.duration);
}
