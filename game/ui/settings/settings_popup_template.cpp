/*
 * Builds the settings popup's object tree in code and registers the builder under the template
 * name, through which SettingsPopup::create reaches it. Build makes a full-size backdrop carrying
 * the popup component, then the inner panel with a title, three switch rows and a close button.
 * Small helpers create each element, and Row returns the two images that Build stores in the
 * popup. No switch state is set here; showClass does that when the popup opens.
 */
#include "game/ui/settings/settings_popup_template.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/settings/settings_popup.h"
#include "game/ui/widgets/modal_popup.h"

namespace {

// Every element except the root goes through here, directly or by way of Panel and Label, and
// keeps the default anchors.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::Image* Panel(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color) {
    auto* image = Rect(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(const char* name, engine::Transform* parent, glm::vec2 position, glm::vec2 size,
                    const char* text, float fontSize) {
    auto* label = Rect(name, parent, position, size)->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlignment::Center;
    // Text takes no presses, so a tap on a caption reaches the button beneath it.
    label->raycastTarget = false;
    return label;
}

// The two images of one row, handed back so that Build can store them in the popup's matching
// pair.
struct Switch {
    engine::GameObject* on;
    engine::GameObject* off;
};

// Sizes are for the HUD's 540 x 960 reference screen.
// A row: its label on the left, a button on the right showing an ON or an OFF image.
Switch Row(engine::Transform* panel, const char* label, float y, std::function<void()> onClick) {
    engine::Text* text = Label(label, panel, {-80.0f, y}, {180.0f, 50.0f}, label, 28.0f);
    text->alignment = engine::TextAlignment::Left;
    text->color = {0.2f, 0.2f, 0.25f, 1.0f};
    // Fully transparent: it gives the button its press area, while the On and Off images on top
    // provide the visible part.
    auto* buttonImage = Panel("Switch", panel, {100.0f, y}, {120.0f, 55.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    buttonImage->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(std::move(onClick));
    engine::Transform* button = buttonImage->transform();
    // On and Off have the same size and place and cover each other, so setCheckBox must keep just
    // one of them active.
    auto* on = Panel("On", button, {}, {120.0f, 55.0f}, {0.30f, 0.75f, 0.35f, 1.0f});
    // Neither image takes presses, so the button below gets the tap whichever one is showing.
    on->raycastTarget = false;
    Label("OnText", on->transform(), {}, {120.0f, 55.0f}, "ON", 26.0f);
    auto* off = Panel("Off", button, {}, {120.0f, 55.0f}, {0.55f, 0.55f, 0.58f, 1.0f});
    off->raycastTarget = false;
    Label("OffText", off->transform(), {}, {120.0f, 55.0f}, "OFF", 26.0f);
    return {on->gameObject(), off->gameObject()};
}

engine::GameObject* Build(engine::Transform* parent) {
    auto* root = engine::GameObject::Create(SettingsPopup::TemplateName, parent);
    auto* rootRect = root->AddComponent<engine::RectTransform>();
    // Anchors at the parent's opposite corners with a zero sizeDelta stretch the root over the
    // whole parent, whatever its size.
    rootRect->anchorMin = {0.0f, 0.0f};
    rootRect->anchorMax = {1.0f, 1.0f};
    rootRect->sizeDelta = {0.0f, 0.0f};
    // The backdrop catches every press, so nothing behind the popup reacts.
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto* popup = root->AddComponent<SettingsPopup>();

    auto* inside = Panel("InsideBgr", root->transform(), {}, {410.0f, 450.0f}, {0.96f, 0.93f, 0.86f, 1.0f});
    // showClass and hideClass scale this panel alone, so the backdrop keeps its full size during
    // both tweens.
    popup->insideBgr = inside->rectTransform();
    engine::Transform* panel = inside->transform();
    Label("Title", panel, {0.0f, 170.0f}, {350.0f, 60.0f}, "Settings", 36.0f)->color = {0.2f, 0.2f, 0.25f,
                                                                                        1.0f};

    // The button callbacks hold a Ref instead of the raw pointer and do nothing once the popup is
    // gone.
    engine::Ref<SettingsPopup> self(popup);
    // Rows sit 80 apart, at 80, 0 and -80; with switches 55 high, that leaves 25 between
    // neighbours.
    const Switch music = Row(panel, "Music", 80.0f, [self] {
        if (self) self->onMusicClick();
    });
    const Switch sound = Row(panel, "Sound", 0.0f, [self] {
        if (self) self->onSoundClick();
    });
    const Switch vibrate = Row(panel, "Vibration", -80.0f, [self] {
        if (self) self->onVibrateClick();
    });
    // These pairs must match their rows: a swapped on and off would make setCheckBox show the
    // opposite state.
    popup->musicOnImage = music.on;
    popup->musicOffImage = music.off;
    popup->soundOnImage = sound.on;
    popup->soundOffImage = sound.off;
    popup->vibrateOnImage = vibrate.on;
    popup->vibrateOffImage = vibrate.off;

    auto* close = Panel("Close", panel, {0.0f, -170.0f}, {180.0f, 60.0f}, {0.85f, 0.35f, 0.30f, 1.0f});
    // Kept in a variable because ModalPopup below is given the same button, so its ways of closing
    // share the hideClass path.
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
    closeButton->onClick.Subscribe([self] {
        if (self) self->hideClass();
    });
    Label("CloseText", close->transform(), {}, {180.0f, 60.0f}, "Close", 28.0f);
    // Closed by the back key and by a tap beside the panel, as every popup is.
    root->AddComponent<ModalPopup>()->Init(closeButton, inside->rectTransform(), nullptr);
    return root;
}

} // namespace

void RegisterSettingsPopupTemplate() {
    // Has to run before the first SettingsPopup::create, which asks for the template by this same
    // name.
    engine::Engine::Current().templates().Register(SettingsPopup::TemplateName, &Build);
}
