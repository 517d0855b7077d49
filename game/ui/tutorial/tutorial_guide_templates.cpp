/*
 * Registers the guide templates with a callback that gives a shout-out its TextSizer, set up from
 * the ShoutoutText's own padding and size limits, and stores a function there that refreshes the
 * sizer on demand.
 */
#include "game/ui/tutorial/tutorial_guide_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/ui/widgets/text_sizer.h"
#include "tutorial/guides/guide_templates.h"
#include "tutorial/guides/shoutout_text.h"

void RegisterTutorialGuideTemplates(engine::Templates& templates) {
    Kiln::FTUE::GuideTemplateOptions options;
    options.attachTextSizer = [](Kiln::FTUE::ShoutoutText& parts) {
        auto* sizer = parts.gameObject()->AddComponent<TextSizer>();
        sizer->Text = parts.shoutoutText;
        sizer->ResizeTextObject = false; // the text stretches inside the bubble, within its padding
        sizer->Padding = parts.padding;
        sizer->MaxSize.x = parts.maxWidth;
        sizer->MinSize = parts.minSize;
        sizer->ControlAxes = TextSizer::Mode::Both;
        // The stored function captures a Ref and tests it before use, so calling it after the
        // sizer is gone does nothing.
        const engine::Ref<TextSizer> ref(sizer);
        parts.textSizer = [ref] {
            if (ref) ref->RefreshImmediate();
        };
    };
    Kiln::FTUE::RegisterGuideTemplates(templates, std::move(options));
}
