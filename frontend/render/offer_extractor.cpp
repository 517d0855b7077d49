/*
 * Turns the offers gathered in a scene index into models in the draw list. ExtractOffers picks an
 * extractor by each offer's concrete type; the extractor reads the offer's transform and state,
 * skips a figure shrunk to almost nothing, and adds the model plus, in some states, a floor ring
 * through AddAura. Nothing is remembered between calls: all movement is computed from the engine's
 * clocks. It only appends, so ExtractScene clears the list first.
 */
#include "frontend/render/offer_extractor.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "frontend/render/draw_list.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/parking_assistant.h"
#include "game/products/product_definition_qz.h"

namespace frontend {

namespace {

constexpr glm::vec4 kOfferGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kStickOrange{1.0f, 0.36f, 0.1f, 1.0f};
constexpr float kHidden = 0.02f; // a scale below this is a figure shrunk away

// 0..1 on the unscaled clock.
float Breath(double hertz) {
    const double t = engine::Engine::Current().time().unscaledTime;
    return 0.5f + 0.5f * static_cast<float>(std::sin(t * hertz * 6.283185307));
}

// The largest axis decides, parents' scale included, so a figure squeezed on one axis still counts
// as shown. The absolute value keeps a mirrored, negative scale from reading as hidden.
float ShownScale(const engine::Transform& t) {
    const glm::vec3 s = t.lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

// A ring on the floor under `at`, `radius` units out, breathing with `pulse`.
void AddAura(DrawList& list, glm::vec3 at, float radius, glm::vec4 color, float pulse) {
    const float r = radius * (1.0f + 0.2f * pulse);
    // Built from world x and z with y at zero, so the ring neither rises with a jump nor tilts
    // with the figure. A radius of 0.9 swells to 1.08 at full pulse.
    const glm::mat4 ring = glm::scale(glm::translate(glm::mat4(1.0f), {at.x, 0.0f, at.z}), {r, 1.0f, r});
    list.Add(Model::Aura, ring, {color.r, color.g, color.b, 0.45f + 0.4f * pulse}, 0.8f + 0.2f * pulse);
}

void ExtractMascot(const Mascot& mascot, DrawList& list) {
    const engine::Transform& t = *mascot.transform();
    const float scale = ShownScale(t);
    if (scale < kHidden) return;
    const ProductDefinitionQZ* product = mascot.currentProduct();
    const glm::vec4 color = product ? ProductColor(product->Data().ProductID()) : palette::kActor;
    const MascotState state = mascot.state();
    glm::mat4 at = t.localToWorldMatrix();
    if (state == MascotState::Running) {
        // A waddle as it walks: side to side and a little bounce, on the game clock.
        const float phase = static_cast<float>(engine::Engine::Current().time().time * 10.0);
        at = glm::translate(at, {0.0f, 0.05f * std::abs(std::sin(phase)), 0.0f});
        // Rotating after the lift pivots the sway about the figure's own origin, up to 0.12
        // radians each way. The bounce uses the sine's absolute value, so it hops twice per sway.
        at = glm::rotate(at, 0.12f * std::sin(phase), {0.0f, 0.0f, 1.0f});
    }
    list.Add(Model::Mascot, glm::scale(at, glm::vec3(kOfferFigureScale)), color);
    const bool calling = state == MascotState::Free || state == MascotState::Rewarded ||
                         state == MascotState::Popup || state == MascotState::ReadyToRun;
    // The ring shrinks with the figure but stops growing at scale 1.5, a base radius of 1.35.
    if (calling || state == MascotState::Boosting)
        AddAura(list, t.position(), 0.9f * std::min(scale, 1.5f), calling ? kOfferGold : color, Breath(1.5));
}

void ExtractAssistant(const ParkingAssistant& assistant, DrawList& list) {
    const engine::Transform& t = *assistant.transform();
    const float scale = ShownScale(t);
    if (scale < kHidden) return;
    // The sticks are placed from this matrix too, so their offsets grow with the enlarged figure.
    const glm::mat4 at = glm::scale(t.localToWorldMatrix(), glm::vec3(kOfferFigureScale));
    list.Add(Model::ParkingAssistant, at);
    const bool running = assistant.state() == ParkingAssistantState::Running;
    if (!running && !assistant.Asleep())
        AddAura(list, t.position(), 0.85f * std::min(scale, 1.5f), kOfferGold, Breath(1.2));
    if (!running) return;
    // The marshalling sticks, one in each hand, waving trucks in.
    const float swing = (Breath(2.0) - 0.5f) * 1.2f;
    for (const float side : {-1.0f, 1.0f}) {
        glm::mat4 stick = glm::translate(at, {side * 0.3f, 0.6f, 0.1f});
        // Swing runs from -0.6 to 0.6, so the angle goes from -0.25 to 0.95 radians; side mirrors
        // it for the other hand.
        stick = glm::rotate(stick, side * (0.35f + swing), {0.0f, 0.0f, 1.0f});
        // Raising the block by half its 0.5 length after the rotation makes the stick turn about
        // its lower end, not its middle.
        list.Add(Model::Block, glm::scale(glm::translate(stick, {0.0f, 0.25f, 0.0f}), {0.06f, 0.5f, 0.06f}),
                 kStickOrange, 0.6f);
    }
}

void ExtractMoneyBag(const MoneyBag& bag, DrawList& list) {
    const engine::Transform& t = *bag.transform();
    const float scale = ShownScale(t);
    if (scale < kHidden) return;
    // Its jump is its height over the floor (the shadow stays below); waiting, it pulses to be tapped.
    const float pulse = bag.Waiting() ? Breath(1.6) : 0.0f;
    list.Add(Model::MoneyBag,
             glm::scale(t.localToWorldMatrix(), glm::vec3(kOfferFigureScale * (1.0f + 0.12f * pulse))));
    // Sharing the figure's pulse makes bag and ring swell together.
    if (bag.Waiting()) AddAura(list, t.position(), 0.75f * std::min(scale, 1.5f), kOfferGold, pulse);
}

} // namespace

void ExtractOffers(const SceneIndex& scene, DrawList& list) {
    for (const PlayfieldClickable* offer : scene.offers) {
        if (!offer->gameObject()->activeInHierarchy()) continue;
        // An offer of any other type matches no cast and is left undrawn; a new kind needs its own
        // branch here.
        if (const auto* mascot = dynamic_cast<const Mascot*>(offer))
            ExtractMascot(*mascot, list);
        else if (const auto* assistant = dynamic_cast<const ParkingAssistant*>(offer))
            ExtractAssistant(*assistant, list);
        else if (const auto* bag = dynamic_cast<const MoneyBag*>(offer))
            ExtractMoneyBag(*bag, list);
    }
}

} // namespace frontend
