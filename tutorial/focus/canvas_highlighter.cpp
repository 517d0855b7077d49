/*
 * Lifts widgets above a dark cover and puts them back, with the cover's fades deciding when. Lift
 * writes down what a widget already had and what was added, and Restore undoes exactly that
 * record. Cover changes go through StartFade, which runs Fade as a coroutine; the last widget's
 * restore waits in a queue of releases until the cover has gone. Fades can end inside StartFade
 * and their callbacks can start others, so a serial number tells which one is the latest. Widgets
 * and canvases can be destroyed at any moment, so they are held by references that are checked
 * again before use.
 */
#include "tutorial/focus/canvas_highlighter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/guides/motion/simple_scale.h"

namespace Kiln::FTUE {

namespace {
void DestroyIfAlive(engine::Object* object) {
    if (object) engine::Engine::Current().Destroy(object);
}
} // namespace

engine::Canvas* CanvasHighlighter::FocusCanvas() {
    EnsureCanvas();
    return _focusCanvas.get();
}

engine::Image* CanvasHighlighter::CoverBG() {
    EnsureCanvas();
    return _coverBg.get();
}

void CanvasHighlighter::EnsureCanvas() {
    // Both references must be alive to skip the build.
    if (_focusCanvas && _coverBg) return;
    auto* root = engine::GameObject::Create(FocusCanvasName);
    engine::Engine::Current().DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = DefaultSortOrder;
    root->AddComponent<engine::GraphicRaycaster>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = ReferenceResolution;
    scaler->matchWidthOrHeight = 1.0f;
    scaler->Apply(); // at once: screen conversions may run before the next frame

    auto* cover = engine::GameObject::Create(CoverName, root->transform());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    // Anchors in opposite corners with no extra size stretch the cover over the whole canvas at
    // any resolution.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    auto* image = cover->AddComponent<engine::Image>();
    image->color = DefaultCoverColor;
    // StartFade begins from the current alpha, so the cover has to start clear for the first
    // fade-in to be visible as one.
    image->color.a = 0.0f;
    image->SetEnabled(false);
    _focusCanvas = canvas;
    _coverBg = image;
}

const HighlightEntry* CanvasHighlighter::Find(const engine::RectTransform* rt) const {
    // An entry whose widget was destroyed also yields null, so without this check a null argument
    // would match it.
    if (!rt) return nullptr;
    for (const HighlightEntry& entry : _highlightedObjects)
        if (entry.element.get() == rt) return &entry;
    return nullptr;
}

bool CanvasHighlighter::IsHighlighted(const engine::RectTransform* rt) const {
    return Find(rt) != nullptr;
}

bool CanvasHighlighter::HighlightElement(bool scale, const std::vector<engine::RectTransform*>& objects) {
    // Widgets still waiting for an earlier fade-out go back first, so none of them is taken for a widget
    // with a canvas of its own.
    RunReleases();
    for (engine::RectTransform* rt : objects) {
        if (!rt) continue;
        if (!Find(rt)) Lift(rt, scale);
        // Repeated for each widget, but harmless to the picture: each call replaces the fade
        // before it and goes on from the alpha reached. A list holding only null pointers leaves
        // the cover alone.
        ToggleCover(true, {}, true, true);
    }
    return false;
}

// Records in the entry only what is added or may need writing back. References left empty tell
// Restore that the component belonged to the widget and has to stay.
void CanvasHighlighter::Lift(engine::RectTransform* rt, bool scale) {
    engine::GameObject* go = rt->gameObject();
    HighlightEntry entry;
    entry.element = rt;
    if (auto* own = go->GetComponent<engine::Canvas>()) {
        // A widget with its own canvas keeps its sorting here, so it isn't necessarily above the
        // cover.
        entry.retainCanvas = true;
        entry.origSortingOverride = own->overrideSorting;
        entry.origSortOrder = own->sortingOrder;
        entry.canvas = own;
    } else {
        auto* added = go->AddComponent<engine::Canvas>();
        added->overrideSorting = true;
        // With the defaults this is 21, one above the focus canvas at 20.
        added->sortingOrder = DefaultSortOrder + 1;
        entry.canvas = added;
    }
    entry.retainRaycaster = go->GetComponent<engine::GraphicRaycaster>() != nullptr;
    if (!entry.retainRaycaster) entry.addedRaycaster = go->AddComponent<engine::GraphicRaycaster>();
    // A widget that already pulses keeps its pulse, and addedScaler stays empty so that dropping
    // the highlight won't remove it.
    if (scale && !go->GetComponent<Utils::SimpleScale>()) {
        Utils::SimpleScale::Settle(*go); // a pulse of an earlier highlight may still be easing back
        auto* pulse = go->AddComponent<Utils::SimpleScale>();
        pulse->_scaleMag = 0.05f;
        pulse->_scaleFreq = 4.0f;
        pulse->_scaleOffset = 1.0f;
        entry.addedScaler = pulse;
    }
    _highlightedObjects.push_back(std::move(entry));
}

// Works from the entry alone, without the highlighter, so a queued release can still run it after
// the entry has left the list. Components destroyed in the meantime are skipped.
void CanvasHighlighter::Restore(const HighlightEntry& entry) {
    DestroyIfAlive(entry.addedRaycaster.get());
    if (entry.retainCanvas) {
        if (engine::Canvas* canvas = entry.canvas.get()) {
            canvas->overrideSorting = entry.origSortingOverride;
            canvas->sortingOrder = entry.origSortOrder;
        }
    } else {
        DestroyIfAlive(entry.canvas.get());
    }
    DestroyIfAlive(entry.addedScaler.get()); // eases the widget back to its own scale
}

bool CanvasHighlighter::DropHighlight(engine::RectTransform* rt, bool useAnim) {
    auto it = std::find_if(_highlightedObjects.begin(), _highlightedObjects.end(),
                           [rt](const HighlightEntry& e) { return rt && e.element.get() == rt; });
    if (it == _highlightedObjects.end()) return false;
    // The entry leaves the list at once, so IsHighlighted is false even while the widget stays
    // above the cover for the rest of the fade.
    HighlightEntry entry = std::move(*it);
    _highlightedObjects.erase(it);
    // Only living widgets count; an entry for a destroyed one would otherwise keep the screen
    // dark.
    const bool othersRemain = std::any_of(_highlightedObjects.begin(), _highlightedObjects.end(),
                                          [](const HighlightEntry& e) { return bool(e.element); });
    // With A and B lifted, dropping A restores it now and leaves the cover up. Dropping B then
    // starts the fade-out, and B is restored only when that ends, so it never slips under a cover
    // that is still visible.
    if (othersRemain)
        Restore(entry);
    else
        StartFade(
            false, {}, [entry] { Restore(entry); }, useAnim, true);
    return true;
}

// The list is copied because widgets may be destroyed or newly lifted during the fade; later ones
// are not dropped. The last live widget goes through DropHighlight's own fade, which queues a
// further release while this one is still running.
void CanvasHighlighter::DropAllHightlights(bool useAnim) {
    std::vector<engine::Ref<engine::RectTransform>> snapshot;
    for (const HighlightEntry& entry : _highlightedObjects)
        snapshot.push_back(entry.element);
    engine::Ref<CanvasHighlighter> self(this);
    StartFade(
        false, {},
        [self, snapshot, useAnim] {
            if (!self) return;
            for (const auto& rt : snapshot)
                if (rt) self->DropHighlight(rt.get(), useAnim);
            // DropHighlight finds entries by widget pointer, so those of destroyed widgets have to
            // be removed separately.
            std::erase_if(self->_highlightedObjects, [](const HighlightEntry& e) { return !e.element; });
        },
        true, true);
}

void CanvasHighlighter::ToggleCover(bool toggle, std::function<void()> cb, bool useAnim,
                                    bool ignoreTimescale) {
    StartFade(toggle, std::move(cb), {}, useAnim, ignoreTimescale);
}

void CanvasHighlighter::StartFade(bool toggle, std::function<void()> cb, Release release, bool useAnim,
                                  bool ignoreTimescale) {
    engine::Engine::Current().log().Info("[FTUE] Toggle Cover {0} ", toggle);
    EnsureCanvas();
    // Waiting releases live in the member list and not in the coroutine, so stopping a fade
    // doesn't lose them.
    if (_bgFadeRoutine.running()) StopRoutine(_bgFadeRoutine); // its cb is dropped with it
    _bgFadeRoutine = {};
    if (toggle) RunReleases();
    _coverWanted = toggle;
    // This must come before StartRoutine, since a fade without animation runs the releases before
    // that call returns.
    if (release) _pendingReleases.push_back(std::move(release));
    const float target = toggle ? DefaultCoverColor.a : 0.0f;
    // Taking over from the present alpha avoids a jump when a fade is reversed: one stopped at 0.4
    // goes from 0.4 down to 0, again over the full duration.
    const float start = _coverBg->alpha();
    if (toggle) _coverBg->SetEnabled(true);
    // Suppose fade 5 isn't animated and its callback starts fade 6. Back in the call for 5 the
    // serial is already 6, so the handle of the ended fade doesn't overwrite the running one.
    const std::uint64_t serial = ++_fadeSerial;
    engine::RoutineHandle handle =
        StartRoutine(Fade(start, target, toggle, std::move(cb), useAnim, ignoreTimescale, serial));
    // A fade without animation has ended already, and may have started a newer one meanwhile.
    if (serial == _fadeSerial) _bgFadeRoutine = handle;
}

engine::Routine CanvasHighlighter::Fade(float start, float target, bool toggle, std::function<void()> cb,
                                        bool useAnim, bool ignoreTimescale, std::uint64_t serial) {
    if (useAnim) {
        const engine::Time& time = engine::Engine::Current().time();
        const float duration = DefaultFadeDuration;
        double elapsed = 0.0;
        // For a 0.25 s fade-in to 0.8 at 0.1 s per frame, the loop shows 0, 0.32 and 0.64 and
        // leaves at 0.3 s; the exact target is set after it. A zero duration passes through once
        // with t = 1.
        while (elapsed <= duration) {
            const float t =
                duration > 0.0f ? std::clamp(static_cast<float>(elapsed) / duration, 0.0f, 1.0f) : 1.0f;
            // The cover may have been destroyed during the wait for the previous frame, so it is
            // checked on every pass.
            if (_coverBg) _coverBg->SetAlpha(start + (target - start) * t);
            co_await engine::NextFrame();
            elapsed += ignoreTimescale ? time.unscaledDeltaTime : time.deltaTime;
        }
    }
    if (_coverBg) {
        if (!toggle) _coverBg->SetEnabled(false);
        _coverBg->SetAlpha(target);
    }
    // The handle is let go before the callbacks, which may start the next fade.
    if (serial == _fadeSerial) _bgFadeRoutine = {};
    // Widgets are back in place before the caller's callback runs, so the callback can highlight
    // them again.
    RunReleases();
    if (cb) cb();
}

// Each batch is moved out before it runs, so a release that queues another doesn't alter the
// vector being walked. The outer loop then picks up whatever was added.
void CanvasHighlighter::RunReleases() {
    while (!_pendingReleases.empty()) {
        std::vector<Release> releases = std::move(_pendingReleases);
        _pendingReleases.clear();
        for (Release& release : releases)
            release();
    }
}

void CanvasHighlighter::LateUpdate() {
    const auto dead = std::erase_if(_highlightedObjects, [](const HighlightEntry& e) { return !e.element; });
    // Needing a dead entry keeps a cover that was switched on without any widget from being
    // dismissed, and _coverWanted avoids restarting a fade-out already under way.
    if (dead > 0 && _highlightedObjects.empty() && _coverWanted) ToggleCover(false, {}, true, true);
}

std::vector<CanvasHighlighter::LiftedElement> CanvasHighlighter::LiftedElements() const {
    std::vector<LiftedElement> out;
    for (const HighlightEntry& entry : _highlightedObjects) {
        engine::RectTransform* rt = entry.element.get();
        // A widget marked for destruction can still be reached through its reference, so it is
        // left out explicitly.
        if (!rt || rt->destroyPending()) continue;
        const engine::Canvas* canvas = entry.canvas.get();
        // The order is read from the canvas, so a widget that kept its own reports that one; the
        // fallback applies when the canvas is gone.
        const int order = canvas ? canvas->effectiveSortingOrder() : DefaultSortOrder + 1;
        out.push_back(
            {rt, order, bool(entry.addedScaler) || rt->gameObject()->GetComponent<Utils::SimpleScale>()});
    }
    return out;
}

float CanvasHighlighter::CoverAlpha() const {
    // The cover queries don't create the canvas: before first use they answer 0, false and an
    // empty rectangle.
    return _coverBg ? _coverBg->alpha() : 0.0f;
}

bool CanvasHighlighter::CoverShown() const {
    return _coverBg && _coverBg->enabled();
}

engine::Rect CanvasHighlighter::CoverScreenRect() const {
    const engine::RectTransform* rect = _coverBg ? _coverBg->rectTransform() : nullptr;
    return rect ? rect->screenRect() : engine::Rect{};
}

} // namespace Kiln::FTUE
