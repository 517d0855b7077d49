#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite drawn over the widget's rectangle; Filled images show only `fillAmount` of it.
class Image : public Graphic {
public:
    std::string sprite; // resource name; empty draws a plain coloured rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0..1
    bool preserveAspect = false;
};

} // namespace engine
