#pragma once
#include <functional>

namespace engine {
class Templates;
}

namespace Kiln::FTUE {

class ShoutoutText;

struct GuideTemplateOptions {
    // Called on every shout-out built, so the game can put its text sizer on the bubble.
    std::function<void(ShoutoutText&)> attachTextSizer;
};

// Registers the guides' templates under their resource paths ("FTUE/Guides/PointerText" ...), replacing
// any registered before.
void RegisterGuideTemplates(engine::Templates& templates, GuideTemplateOptions options = {});
// Registers only those not registered yet, so an authored template wins.
void EnsureGuideTemplates(engine::Templates& templates);

} // namespace Kiln::FTUE
