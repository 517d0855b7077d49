#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_singleton.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Kiln::FTUE {

class GuideBase;

// Whoever asked for a guide: any object (a step, a component). Only compared, never dereferenced.
using GuideOwner = const void*;

// One owner's guides.
struct GuideEntry {
    GuideOwner owner = nullptr;
    std::vector<engine::Ref<GuideBase>> guides;
    std::vector<engine::Ref<engine::GameObject>> miscAttachments; // plain objects filed as guides
    std::size_t GuideCount() const { return guides.size() + miscAttachments.size(); }
};

// Makes the tutorial's guides from their templates and files each under its owner, so that a step can
// remove exactly its own. A guide destroyed elsewhere stays filed (as an empty reference) until its
// owner clears it.
class TutorialGuides : public SceneSingleton<TutorialGuides> {
public:
    static constexpr const char* PointingTextPath = "FTUE/Guides/PointerText";
    static constexpr const char* PointingArrowPath = "FTUE/Guides/PointerArrow";
    static constexpr const char* DirectionArrowPath = "FTUE/Guides/DirectionArrow";
    static constexpr const char* BreadcrumbsPath = "FTUE/Guides/Breadcrumbs";
    static constexpr const char* DragHandPath = "FTUE/Guides/DragHand";

    // The template each guide is built from, found on first use and kept; empty when none is registered.
    const std::string& PtrTextPrefab();
    const std::string& PtrArrowPrefab();
    const std::string& DirArrowPrefab();
    const std::string& BreadcrumbsPrefab();
    const std::string& DragHandPrefab();

    // Each returns the new guide, or null (logged) when its template is missing.
    GuideBase* AddShoutout(GuideOwner owner, engine::Transform* target, const std::string& text,
                           float floatOffset, bool useArrow = true, bool isFixed = false,
                           float fontSize = -1.0f);
    GuideBase* AddUIShoutout(GuideOwner owner, const glm::vec3& target, engine::RectTransform* targetRect,
                             const std::string& text, float floatOffset, float xOffset = 0.0f,
                             engine::TextAlignment alignment = engine::TextAlignment::Center,
                             bool useArrow = true, float fontSize = -1.0f, float anchorMinX = 0.5f,
                             float anchorMinY = 0.5f, float anchorMaxX = 0.5f, float anchorMaxY = 0.5f);
    GuideBase* AddPointer(GuideOwner owner, engine::Transform* target, float floatOffset);
    GuideBase* AddPointer(GuideOwner owner, const glm::vec3& target, float floatOffset);
    GuideBase* AddDirection(GuideOwner owner, engine::Transform* orig, engine::Transform* target,
                            float visibilityThreshold);
    GuideBase* AddDirection(GuideOwner owner, engine::Transform* orig, const glm::vec3& target,
                            float visibilityThreshold);
    // A hand showing the drag from one world point to another.
    GuideBase* AddDragHand(GuideOwner owner, engine::Transform* from, engine::Transform* to);
    GuideBase* AddDragHand(GuideOwner owner, const glm::vec3& from, const glm::vec3& to);

    void AttachGuide(GuideOwner owner, GuideBase* guide);
    void AttachGuide(GuideOwner owner, engine::GameObject* guide);
    // False when the owner has nothing filed. Otherwise true, whether or not the guide was the owner's;
    // an owner left with nothing is dropped.
    bool DetachGuide(GuideOwner owner, GuideBase* guide);
    bool DetachGuide(GuideOwner owner, engine::GameObject* guide);
    // Disposes and destroys everything the owner has filed; false when it had nothing.
    bool ClearGuides(GuideOwner owner);
    void ClearAllGuides();

    const GuideEntry* Entry(GuideOwner owner) const;
    std::size_t OwnerCount() const { return _activeGuides.size(); }
    const std::vector<GuideEntry>& Entries() const { return _activeGuides; } // in the order owners came

protected:
    void SingletonAwakened() override;

private:
    const std::string& Prefab(std::string& cache, bool& looked, const char* path);
    template <class T>
    T* Make(const std::string& prefab, const char* path);
    GuideEntry& EntryFor(GuideOwner owner);
    GuideEntry* FindEntry(GuideOwner owner);
    void DropEntry(GuideOwner owner);
    static void DisposeAndDestroy(GuideBase* guide);

    std::vector<GuideEntry> _activeGuides; // filed in order, so clearing them all is the same every run
    std::string _ptrTextPrefab, _ptrArrowPrefab, _dirArrowPrefab, _breadcrumbsPrefab, _dragHandPrefab;
    bool _ptrTextLooked = false, _ptrArrowLooked = false, _dirArrowLooked = false, _breadcrumbsLooked = false,
         _dragHandLooked = false;
};

} // namespace Kiln::FTUE
