#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_singleton.h"
#include "engine/ui/rect.h"
#include "tutorial/focus/highlight_entry.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
} // namespace engine

namespace Kiln::FTUE {

// Darkens the screen with a translucent cover and lifts chosen widgets above it, optionally pulsing, so a
// tutorial step can point at the one control to press. It owns the focus canvas, an overlay above the
// game's own UI that also carries the shout-outs. A lifted widget stays where it is in its tree: it gets
// a canvas of its own sorted above the cover (and a raycaster, so it still takes presses), and dropping
// it takes away exactly what was added and writes back what was changed.
class CanvasHighlighter : public SceneSingleton<CanvasHighlighter> {
public:
    static constexpr const char* FocusCanvasName = "_focusCanvas";
    static constexpr const char* CoverName = "cover";
    static constexpr glm::vec2 ReferenceResolution{1000.0f, 2000.0f};

    // The focus canvas; lifted widgets sort one above. Over the HUD's 10 whichever canvas is made first.
    int DefaultSortOrder = 20;
    float DefaultFadeDuration = 0.25f;
    glm::vec4 DefaultCoverColor{0.0f, 0.0f, 0.0f, 0.8f}; // its alpha is the cover's shown opacity

    // Made on first use of either, and kept for the rest of the run.
    engine::Canvas* FocusCanvas();
    engine::Image* CoverBG();

    // Lifts each widget (once, however often it is named) and fades the cover in. Always false.
    bool HighlightElement(bool scale, const std::vector<engine::RectTransform*>& objects);
    // False, changing nothing, when `rt` is not lifted. Dropping the last one fades the cover out first
    // and puts the widget back when the cover is gone; others are put back at once.
    bool DropHighlight(engine::RectTransform* rt, bool useAnim = true);
    // Fades the cover out, then drops every widget lifted when it was called.
    void DropAllHightlights(bool useAnim = true);
    // Fades the cover in or out over DefaultFadeDuration (real time when ignoreTimescale), then calls cb.
    // A newer toggle replaces a running fade, whose cb is then never called.
    void ToggleCover(bool toggle, std::function<void()> cb = {}, bool useAnim = true,
                     bool ignoreTimescale = true);

    // What a renderer needs, and what tests read.
    struct LiftedElement {
        engine::RectTransform* element;
        int sortOrder; // the order it draws at: above the cover unless it kept its own canvas
        bool pulsing;
    };
    std::vector<LiftedElement> LiftedElements() const; // live widgets, in the order they were lifted
    bool IsHighlighted(const engine::RectTransform* rt) const;
    float CoverAlpha() const;
    bool CoverShown() const;              // the cover image is enabled
    engine::Rect CoverScreenRect() const; // pixels; the whole screen
    bool Fading() const { return _bgFadeRoutine.running(); }

    // Drops widgets destroyed while lifted; when none is left the cover fades, so nothing stays dark.
    void LateUpdate() override;

private:
    using Release = std::function<void()>;

    void EnsureCanvas();
    void Lift(engine::RectTransform* rt, bool scale);
    static void Restore(const HighlightEntry& entry);
    void StartFade(bool toggle, std::function<void()> cb, Release release, bool useAnim,
                   bool ignoreTimescale);
    void RunReleases();
    engine::Routine Fade(float start, float target, bool toggle, std::function<void()> cb, bool useAnim,
                         bool ignoreTimescale, std::uint64_t serial);
    const HighlightEntry* Find(const engine::RectTransform* rt) const;

    std::vector<HighlightEntry> _highlightedObjects;
    engine::Ref<engine::Canvas> _focusCanvas;
    engine::Ref<engine::Image> _coverBg;
    engine::RoutineHandle _bgFadeRoutine;
    bool _coverWanted = false;     // the latest fade's direction
    std::uint64_t _fadeSerial = 0; // which fade is the latest, so one that ends at once is not re-armed
    // Widgets dropped but waiting for the cover to fade before they are put back. A newer fade-out takes
    // them over; a fade-in (a new highlight) puts them back at once, so no widget stays lifted by mistake.
    std::vector<Release> _pendingReleases;
};

} // namespace Kiln::FTUE
