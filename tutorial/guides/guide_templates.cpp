/*
 * Builds the tutorial's guide objects in code and registers a builder for each under its
 * TutorialGuides path. A builder creates the object tree, adds the components and then wires their
 * references, which the guides rely on when they are initialised later. The two public functions
 * differ only in whether paths already registered are left alone.
 */
#include "tutorial/guides/guide_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tutorial/guides/direction_arrow.h"
#include "tutorial/guides/drag_hand.h"
#include "tutorial/guides/motion/simple_float.h"
#include "tutorial/guides/pointer_arrow.h"
#include "tutorial/guides/shoutout.h"
#include "tutorial/guides/shoutout_text.h"
#include "tutorial/guides/tutorial_guides.h"

namespace Kiln::FTUE {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

constexpr glm::vec4 kBubbleColor{1.0f, 0.98f, 0.92f, 1.0f};
constexpr glm::vec4 kBubbleTextColor{0.16f, 0.16f, 0.22f, 1.0f};

// With the anchors on the parent's corners, sizeDelta is added to the parent's size, so the inset
// is the total taken off both sides: 40 in a parent 360 wide leaves 320.
RectTransform* Stretched(GameObject* go, glm::vec2 inset = glm::vec2(0.0f)) {
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = -inset;
    return rect;
}

// Guides point and never catch a press meant for what they point at.
engine::Image* Plain(GameObject* go, glm::vec4 color) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The bubble: its rectangle (anchored at the canvas's bottom-left, standing on its bottom edge), a body
// that bobs, the text inside and the arrow hanging below.
GameObject* BuildPointerText(Transform* parent, const GuideTemplateOptions& options) {
    auto* root = GameObject::Create("PointerText", parent);
    auto* box = root->AddComponent<RectTransform>();
    box->anchorMin = box->anchorMax = {0.0f, 0.0f};
    box->pivot = {0.5f, 0.0f};
    box->sizeDelta = {360.0f, 120.0f};
    auto* shoutout = root->AddComponent<Shoutout>();
    auto* parts = root->AddComponent<ShoutoutText>();

    // The text and the arrow are children of the body, not of the root, so they bob along with it
    // while the root's rectangle stays where it was placed.
    auto* body = GameObject::Create("Body", root->transform());
    Stretched(body);
    Plain(body, kBubbleColor);
    auto* floater = body->AddComponent<Utils::SimpleFloat>();
    floater->_floatMag = 8.0f;
    floater->_floatFreq = 4.0f;

    auto* label = GameObject::Create("Text", body->transform());
    // Reads the padding from the ShoutoutText added above, so that component has to exist before
    // the label is laid out.
    Stretched(label, parts->padding);
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 32.0f;
    text->alignment = engine::TextAlignment::Center;
    text->color = kBubbleTextColor;
    text->raycastTarget = false;

    auto* arrow = GameObject::Create("Arrow", body->transform());
    auto* arrowRect = arrow->AddComponent<RectTransform>();
    arrowRect->anchorMin = arrowRect->anchorMax = {0.5f, 0.0f};
    arrowRect->sizeDelta = {40.0f, 28.0f};
    // Half of the arrow's height of 28, so with a centred pivot its top edge meets the bubble's
    // bottom edge.
    arrowRect->anchoredPosition = {0.0f, -14.0f};
    auto* visual = GameObject::Create("ArrowVisual", arrow->transform());
    Stretched(visual);
    Plain(visual, kBubbleColor);

    shoutout->_shoutoutObject = parts;
    shoutout->_parentRT = box;
    parts->shoutoutText = text;
    parts->floater = floater;
    parts->arrowVisualParent = visual->transform();
    // Runs last, so the sizer gets parts whose text, floater and arrow are already set. The hook
    // is optional.
    if (options.attachTextSizer) options.attachTextSizer(*parts);
    return root;
}

// Arrow must be a component with a _floater that takes a SimpleFloat. The direction is the axis of
// the bob: up for the pointer arrow, forward for the direction arrow.
template <class Arrow>
GameObject* BuildWorldArrow(Transform* parent, const char* name, glm::vec3 direction, float magnitude) {
    auto* root = GameObject::Create(name, parent);
    auto* arrow = root->AddComponent<Arrow>();
    auto* floaterObject = GameObject::Create("Floater", root->transform());
    auto* floater = floaterObject->AddComponent<Utils::SimpleFloat>();
    floater->_direction = direction;
    floater->_floatMag = magnitude;
    floater->_floatFreq = 4.0f;
    arrow->_floater = floater;
    return root;
}

// A short trail of bobbing dots, for steps that lead along a way.
GameObject* BuildBreadcrumbs(Transform* parent) {
    auto* root = GameObject::Create("Breadcrumbs", parent);
    for (int i = 0; i < 3; ++i) {
        auto* crumb = GameObject::Create("Crumb" + std::to_string(i), root->transform());
        // The crumbs stand one unit apart along z, at 0, 1 and 2, with floating offsets of 0, 0.1
        // and 0.2 so that they differ in their motion.
        crumb->transform()->localPosition = {0.0f, 0.0f, static_cast<float>(i)};
        auto* floater = crumb->AddComponent<Utils::SimpleFloat>();
        floater->_floatMag = 0.1f;
        floater->_floatFreq = 4.0f;
        floater->_floatingOffset = 0.1f * static_cast<float>(i);
    }
    return root;
}

GameObject* BuildDragHand(Transform* parent) {
    auto* root = GameObject::Create("DragHand", parent);
    // Gives the root the RectTransform that DragHand looks for when it moves itself under the
    // focus canvas; without one it would stay under its parent.
    Stretched(root);
    auto* guide = root->AddComponent<DragHand>();
    auto* hand = GameObject::Create("Hand", root->transform());
    auto* rect = hand->AddComponent<RectTransform>();
    // Anchored at the bottom-left corner, like the bubble, while the root fills its parent.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.35f, 0.95f}; // the fingertip
    rect->sizeDelta = {90.0f, 110.0f};
    Plain(hand, {1.0f, 0.92f, 0.84f, 1.0f});
    // Starts hidden, because DragHand turns the hand on itself once its start delay has passed.
    hand->SetActive(false);
    guide->_hand = rect;
    return root;
}

// With onlyMissing set, a path that already has a builder keeps it; otherwise all five are
// registered regardless.
void Register(engine::Templates& templates, const GuideTemplateOptions& options, bool onlyMissing) {
    const auto add = [&](const char* path, engine::Templates::Builder builder) {
        if (!onlyMissing || !templates.Has(path)) templates.Register(path, std::move(builder));
    };
    // The builders run after this function has returned, so they share ownership of a copy;
    // capturing the options parameter by reference would leave it dangling.
    auto shared = std::make_shared<GuideTemplateOptions>(options);
    add(TutorialGuides::PointingTextPath,
        [shared](Transform* parent) { return BuildPointerText(parent, *shared); });
    add(TutorialGuides::PointingArrowPath, [](Transform* parent) {
        return BuildWorldArrow<PointerArrow>(parent, "PointerArrow", {0.0f, 1.0f, 0.0f}, 0.25f);
    });
    add(TutorialGuides::DirectionArrowPath, [](Transform* parent) {
        return BuildWorldArrow<DirectionArrow>(parent, "DirectionArrow", {0.0f, 0.0f, 1.0f}, 0.3f);
    });
    add(TutorialGuides::BreadcrumbsPath, &BuildBreadcrumbs);
    add(TutorialGuides::DragHandPath, &BuildDragHand);
}

} // namespace

void RegisterGuideTemplates(engine::Templates& templates, GuideTemplateOptions options) {
    Register(templates, options, false);
}

// Fills gaps with default options. A path registered earlier keeps its builder and the options it
// was given, so calling this after RegisterGuideTemplates does not undo them.
void EnsureGuideTemplates(engine::Templates& templates) {
    Register(templates, {}, true);
}

} // namespace Kiln::FTUE
