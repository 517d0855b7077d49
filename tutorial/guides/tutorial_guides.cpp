/*
 * Each Add method finds its template, builds the guide with Make, sets its fields, runs Init and
 * files it under its owner; when Make fails, nothing is filed. The entries in _activeGuides are
 * the shared record: EntryFor adds one for an owner's first guide, and detaching or clearing drops
 * it once nothing is left. Removal takes a guide out of the record before destroying it. Pointers
 * and references to entries hold only until an entry is added or dropped.
 */
#include "tutorial/guides/tutorial_guides.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/guides/direction_arrow.h"
#include "tutorial/guides/drag_hand.h"
#include "tutorial/guides/guide_templates.h"
#include "tutorial/guides/pointer_arrow.h"
#include "tutorial/guides/shoutout.h"

namespace Kiln::FTUE {

void TutorialGuides::SingletonAwakened() {
    EnsureGuideTemplates(engine::Engine::Current().templates());
}

// Returns a reference to the cached member, which lives as long as this object. A template once
// found is not looked up again, while a miss is looked up anew on every call.
const std::string& TutorialGuides::Prefab(std::string& cache, bool& looked, const char* path) {
    if (!looked) {
        cache = engine::Engine::Current().resources().FindTemplate(path);
        looked = !cache.empty(); // a template registered later is still found
    }
    return cache;
}

const std::string& TutorialGuides::PtrTextPrefab() {
    return Prefab(_ptrTextPrefab, _ptrTextLooked, PointingTextPath);
}
const std::string& TutorialGuides::PtrArrowPrefab() {
    return Prefab(_ptrArrowPrefab, _ptrArrowLooked, PointingArrowPath);
}
const std::string& TutorialGuides::DirArrowPrefab() {
    return Prefab(_dirArrowPrefab, _dirArrowLooked, DirectionArrowPath);
}
const std::string& TutorialGuides::BreadcrumbsPrefab() {
    return Prefab(_breadcrumbsPrefab, _breadcrumbsLooked, BreadcrumbsPath);
}
const std::string& TutorialGuides::DragHandPrefab() {
    return Prefab(_dragHandPrefab, _dragHandLooked, DragHandPath);
}

template <class T>
T* TutorialGuides::Make(const std::string& prefab, const char* path) {
    engine::Engine& engine = engine::Engine::Current();
    if (prefab.empty()) {
        engine.log().Error("[FTUE] No guide template \"{0}\": register the tutorial's guide templates.",
                           path);
        return nullptr;
    }
    engine::GameObject* go = engine.resources().InstantiateTemplate(prefab);
    T* guide = go ? go->GetComponent<T>() : nullptr;
    if (!guide) {
        engine.log().Error("[FTUE] The guide template \"{0}\" has no {1}.", path, engine::TypeName<T>());
        // An object without the wanted component is destroyed here, since no owner would have it
        // on file to clear later.
        if (go) engine.Destroy(go);
    }
    return guide;
}

// EntryFor adds an owner only when this search fails, so owners are unique and the first match is
// the only one.
GuideEntry* TutorialGuides::FindEntry(GuideOwner owner) {
    auto it = std::find_if(_activeGuides.begin(), _activeGuides.end(),
                           [owner](const GuideEntry& e) { return e.owner == owner; });
    return it == _activeGuides.end() ? nullptr : &*it;
}

const GuideEntry* TutorialGuides::Entry(GuideOwner owner) const {
    return const_cast<TutorialGuides*>(this)->FindEntry(owner);
}

GuideEntry& TutorialGuides::EntryFor(GuideOwner owner) {
    if (GuideEntry* entry = FindEntry(owner)) return *entry;
    _activeGuides.push_back(GuideEntry{owner, {}, {}});
    return _activeGuides.back();
}

// Removes the record without destroying any guide, so callers must have emptied it or moved its
// lists out first.
void TutorialGuides::DropEntry(GuideOwner owner) {
    std::erase_if(_activeGuides, [owner](const GuideEntry& e) { return e.owner == owner; });
}

GuideBase* TutorialGuides::AddShoutout(GuideOwner owner, engine::Transform* target, const std::string& text,
                                       float floatOffset, bool useArrow, bool isFixed, float fontSize) {
    auto* guide = Make<Shoutout>(PtrTextPrefab(), PointingTextPath);
    if (!guide) return nullptr;
    // The fields go in before Init, which uses them at once to fill, size and place the bubble and
    // to decide whether it follows. The offset is in canvas units.
    guide->text = text;
    guide->yOffset = floatOffset;
    guide->fontSize = fontSize;
    guide->useArrow = useArrow;
    guide->isFixed = isFixed;
    guide->Init(nullptr, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddUIShoutout(GuideOwner owner, const glm::vec3& target,
                                         engine::RectTransform* targetRect, const std::string& text,
                                         float floatOffset, float xOffset, engine::TextAlignment alignment,
                                         bool useArrow, float fontSize, float anchorMinX, float anchorMinY,
                                         float anchorMaxX, float anchorMaxY) {
    auto* guide = Make<Shoutout>(PtrTextPrefab(), PointingTextPath);
    if (!guide) return nullptr;
    guide->text = text;
    guide->useArrow = useArrow;
    guide->isFixed = true;
    guide->yOffset = floatOffset;
    guide->targetSource = PositionSource::UIPos;
    guide->alignment = alignment;
    guide->targetRect = targetRect;
    guide->xOffset = xOffset;
    guide->fontSize = fontSize;
    guide->anchorMinX = anchorMinX;
    guide->anchorMinY = anchorMinY;
    guide->anchorMaxX = anchorMaxX;
    guide->anchorMaxY = anchorMaxY;
    // A UIPos bubble is placed from targetRect, the anchors and the offsets; Shoutout only passes
    // the point on to its base.
    guide->Init(nullptr, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddPointer(GuideOwner owner, engine::Transform* target, float floatOffset) {
    auto* guide = Make<PointerArrow>(PtrArrowPrefab(), PointingArrowPath);
    if (!guide) return nullptr;
    // RaiseFloater runs inside Init, so the offset has to be set first. It is in the floater's
    // local units, not in canvas units as for a shout-out.
    guide->yOffset = floatOffset;
    guide->Init(nullptr, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddPointer(GuideOwner owner, const glm::vec3& target, float floatOffset) {
    auto* guide = Make<PointerArrow>(PtrArrowPrefab(), PointingArrowPath);
    if (!guide) return nullptr;
    guide->yOffset = floatOffset;
    guide->Init(nullptr, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddDirection(GuideOwner owner, engine::Transform* orig, engine::Transform* target,
                                        float visibilityThreshold) {
    auto* guide = Make<DirectionArrow>(DirArrowPrefab(), DirectionArrowPath);
    if (!guide) return nullptr;
    guide->visibilityThreshold = visibilityThreshold;
    guide->Init(orig, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddDirection(GuideOwner owner, engine::Transform* orig, const glm::vec3& target,
                                        float visibilityThreshold) {
    auto* guide = Make<DirectionArrow>(DirArrowPrefab(), DirectionArrowPath);
    if (!guide) return nullptr;
    guide->visibilityThreshold = visibilityThreshold;
    guide->Init(orig, target);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddDragHand(GuideOwner owner, engine::Transform* from, engine::Transform* to) {
    auto* guide = Make<DragHand>(DragHandPrefab(), DragHandPath);
    if (!guide) return nullptr;
    guide->Init(from, to);
    AttachGuide(owner, guide);
    return guide;
}

GuideBase* TutorialGuides::AddDragHand(GuideOwner owner, const glm::vec3& from, const glm::vec3& to) {
    auto* guide = Make<DragHand>(DragHandPrefab(), DragHandPath);
    if (!guide) return nullptr;
    // With no origin transform to read, the start of the drag is handed over as a point.
    guide->originPosition = from;
    guide->Init(nullptr, to);
    AttachGuide(owner, guide);
    return guide;
}

void TutorialGuides::AttachGuide(GuideOwner owner, GuideBase* guide) {
    // Checked before EntryFor, so a null guide does not leave an empty entry behind.
    if (!guide) return;
    GuideEntry& entry = EntryFor(owner);
    // Filing the same guide twice under one owner keeps a single reference, so clearing that owner
    // does not dispose it twice.
    if (std::find(entry.guides.begin(), entry.guides.end(), guide) == entry.guides.end())
        entry.guides.emplace_back(guide);
}

void TutorialGuides::AttachGuide(GuideOwner owner, engine::GameObject* guide) {
    if (!guide) return;
    GuideEntry& entry = EntryFor(owner);
    if (std::find(entry.miscAttachments.begin(), entry.miscAttachments.end(), guide) ==
        entry.miscAttachments.end())
        entry.miscAttachments.emplace_back(guide);
}

void TutorialGuides::DisposeAndDestroy(GuideBase* guide) {
    if (!guide) return;
    // Dispose comes first so that a guide can stop its routines while its object still exists.
    guide->Dispose();
    engine::Engine::Current().Destroy(guide->gameObject());
}

bool TutorialGuides::DetachGuide(GuideOwner owner, GuideBase* guide) {
    GuideEntry* entry = FindEntry(owner);
    if (!entry) return false;
    // A null guide goes straight to the end, so it cannot match an empty reference left by a guide
    // destroyed elsewhere.
    auto it = guide ? std::find(entry->guides.begin(), entry->guides.end(), guide) : entry->guides.end();
    if (it != entry->guides.end()) {
        entry->guides.erase(it);
        DisposeAndDestroy(guide);
    }
    // Empty references count too: if one live guide is detached and one empty reference remains,
    // the count is 1 and the entry stays until ClearGuides.
    if (entry->GuideCount() == 0) DropEntry(owner);
    return true;
}

bool TutorialGuides::DetachGuide(GuideOwner owner, engine::GameObject* guide) {
    GuideEntry* entry = FindEntry(owner);
    if (!entry) return false;
    // Only the plain objects are searched, so the object of a guide filed as a GuideBase is not
    // matched. What is found is destroyed without a Dispose step.
    auto& list = entry->miscAttachments;
    auto it = guide ? std::find(list.begin(), list.end(), guide) : list.end();
    if (it != list.end()) {
        list.erase(it);
        engine::Engine::Current().Destroy(guide);
    }
    if (entry->GuideCount() == 0) DropEntry(owner);
    return true;
}

bool TutorialGuides::ClearGuides(GuideOwner owner) {
    GuideEntry* found = FindEntry(owner);
    if (!found) return false;
    // The entry is moved out and dropped before anything is disposed, so a Dispose that calls back
    // into this class cannot disturb the lists being walked.
    GuideEntry entry = std::move(*found);
    DropEntry(owner);
    for (const auto& guide : entry.guides)
        DisposeAndDestroy(guide.get());
    for (const auto& attachment : entry.miscAttachments)
        if (attachment) engine::Engine::Current().Destroy(attachment.get());
    return true;
}

void TutorialGuides::ClearAllGuides() {
    // The owners are copied because ClearGuides erases from _activeGuides, which would break a
    // loop over it. They are cleared in the order they were filed, and an owner first filed during
    // the sweep is left in place.
    std::vector<GuideOwner> owners;
    for (const GuideEntry& entry : _activeGuides)
        owners.push_back(entry.owner);
    for (GuideOwner owner : owners)
        ClearGuides(owner);
}

} // namespace Kiln::FTUE
