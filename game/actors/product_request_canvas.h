#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// A product icon with a count, shown above whoever asks for or offers a product.
class ProductRequestCanvas : public engine::Component {
public:
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> countText;
    glm::vec3 canvasInitialScale{1.0f}; // captured by Init: the size it pops back to

    // Captures the current scale, then hides.
    void Init();
    // `icon` is the product's sprite name; the label shows the count in decimal.
    void Show(const std::string& icon, int count);
    void SetCount(int count);
    void Hide();

    void OnDestroy() override;
};
