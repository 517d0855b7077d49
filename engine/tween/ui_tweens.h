#pragma once
#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Widget shortcuts. The widget is the tween's target (Tweens::Kill(image) ends its fade), and a null widget
// gives an empty handle. Scale widgets with DOScale on their transform.
Tween DOFade(CanvasGroup* group, float alpha, float duration);
Tween DOFade(Graphic* graphic, float alpha, float duration); // images and texts: the colour's alpha
Tween DOColor(Graphic* graphic, glm::vec4 color, float duration);
Tween DOFillAmount(Image* image, float fillAmount, float duration);
Tween DOAnchorPos(RectTransform* rect, glm::vec2 anchoredPosition, float duration);
Tween DOAnchorPosX(RectTransform* rect, float x, float duration);
Tween DOAnchorPosY(RectTransform* rect, float y, float duration);

} // namespace engine
