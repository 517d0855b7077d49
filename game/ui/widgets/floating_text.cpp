/*
 * Moves a label by an offset, fades it out and then hands it back or destroys it. The caller sets
 * text and icon and calls StartFloating; the move and the fade run one after the other. When
 * onEnded is set, its handler decides what becomes of the object, which allows reuse: Reset then
 * brings back the alpha recorded by Bind, but not the position.
 */
#include "game/ui/widgets/floating_text.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/text_sizer.h"
#include "game/ui/widgets/ui_find.h"

void FloatingText::Bind() {
    engine::GameObject* root = gameObject();
    _cgroup = root->GetComponent<engine::CanvasGroup>();
    _rt = root->GetComponent<engine::RectTransform>();
    _text = ui_find::Get<engine::Text>(root, "Text");
    _icon = ui_find::Get<engine::Image>(root, "Icon");
    _textSizer = root->GetComponent<TextSizer>();
    // The sizer is switched off and run on demand by SetString instead.
    if (_textSizer) _textSizer->SetEnabled(false);
    if (_cgroup) _startAlpha = _cgroup->alpha;
}

void FloatingText::SetString(const std::string& text) {
    if (_text) {
        // Skips the resizing when the text is unchanged and the sizer is up to date.
        if (_text->text == text && _textSizer && _textSizer->UpToDate()) return;
        _text->text = text;
    }
    if (_textSizer) _textSizer->RefreshImmediate();
}

void FloatingText::Reset() {
    if (_cgroup) _cgroup->alpha = _startAlpha;
}

void FloatingText::SetIcon(int index) {
    if (!_icon) return;
    // An index outside the sprite list, such as -1, hides the icon.
    const bool shown = index >= 0 && index < static_cast<int>(_usableSprites.size());
    _icon->gameObject()->SetActive(shown);
    if (shown) _icon->sprite = _usableSprites[static_cast<std::size_t>(index)];
}

void FloatingText::StartFloating(float offset, float offsetX, float duration) {
    StartRoutine(FloatRoutine(offset, offsetX, duration));
}

engine::Routine FloatingText::FloatRoutine(float offset, float offsetX, float duration) {
    if (_rt) {
        const float sideways =
            offsetX > 0.0f ? engine::Engine::Current().random().Range(-offsetX, offsetX) : 0.0f;
        co_await engine::DOAnchorPos(_rt, _rt->anchoredPosition + glm::vec2(sideways, offset), duration)
            .SetEase(engine::Ease::OutBack)
            .WaitForCompletion();
    }
    if (_cgroup)
        co_await engine::DOFade(_cgroup, 0.0f, 0.3f).SetEase(engine::Ease::InCirc).WaitForCompletion();
    // Without a handler nothing else takes the object over here, so it is destroyed.
    if (onEnded)
        onEnded(*this);
    else
        engine::Engine::Current().Destroy(gameObject());
}
