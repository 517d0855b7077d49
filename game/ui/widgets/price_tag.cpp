/*
 * Writes a price on a text and recolours it as the player's money changes. Show and FollowButton
 * both reuse the tag that Of finds, so calling them again adds no second one. Show makes the tag
 * active and subscribes it to CurrencyChanged, after which each change runs Refresh to rewrite
 * label and colour; Clear and OnDestroy end the subscription. A tag made only by FollowButton
 * stays inactive and leaves the text alone, answering through Warns instead.
 */
#include "game/ui/widgets/price_tag.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/state/current_game.h"
#include "game/ui/hud/main_hud.h"

PriceTag* PriceTag::Of(const engine::Text* text) {
    return text ? text->gameObject()->GetComponent<PriceTag>() : nullptr;
}

PriceTag* PriceTag::Show(engine::Text* text, double price, bool sayMissing) {
    if (!text) return nullptr;
    PriceTag* tag = Of(text);
    if (!tag) {
        tag = text->gameObject()->AddComponent<PriceTag>();
        tag->_text = text;
        tag->_ownColor = text->color;
    }
    tag->_price = price;
    tag->_sayMissing = sayMissing;
    tag->Follow();
    tag->Refresh();
    return tag;
}

PriceTag* PriceTag::FollowButton(engine::Text* text) {
    if (!text) return nullptr;
    PriceTag* tag = Of(text);
    if (!tag) tag = text->gameObject()->AddComponent<PriceTag>();
    tag->_text = text;
    tag->_followsButton = true;
    return tag;
}

// Accepts digits, an optional fraction, then either an exponent or at most one capital letter,
// with nothing after it. "1.5K" and "2e48" pass; "MAX" has no leading digit, "1:30" stops at the
// colon and "2." lacks a digit after the point, so these fail.
bool PriceTag::ReadsAsAmount(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
    if (i < text.size() && text[i] == 'e') return ++i, digits() && i == text.size();
    if (i < text.size() && std::isupper(static_cast<unsigned char>(text[i]))) ++i;
    return i == text.size();
}

bool PriceTag::Warns(bool buttonRefuses) const {
    // An active tag goes by the money alone and ignores the button's state.
    if (_active) return Short();
    return _followsButton && buttonRefuses && _text && ReadsAsAmount(_text->text);
}

void PriceTag::Clear(engine::Text* text) {
    PriceTag* tag = Of(text);
    if (!tag || !tag->_active) return;
    tag->_active = false;
    if (tag->_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(tag->_moneyToken);
    tag->_moneyToken = 0;
    text->color = tag->_ownColor;
}

bool PriceTag::Short() const {
    return _active && CurrentGame::money() < _price;
}

std::string PriceTag::Label(double price, double money, bool sayMissing) {
    std::string label = MainHud::ShortMoney(price);
    // The gap is rounded up, so 0.4 missing counts as 1 and not as 0.
    if (sayMissing && money < price && MainHud::ShortMoney(money) == label)
        label += " (" + MainHud::ShortMoney(std::ceil(price - money)) + " more)";
    return label;
}

void PriceTag::Follow() {
    _active = true;
    // A nonzero token means already subscribed, so repeated Show calls do not stack handlers. The
    // handler holds a bare this, which is why OnDestroy has to unsubscribe.
    if (!_moneyToken)
        _moneyToken = CurrentGame::CurrencyChanged.Subscribe([this](double, double) { Refresh(); });
}

void PriceTag::Refresh() {
    if (!_active || !_text) return;
    _text->text = Label(_price, CurrentGame::money(), _sayMissing);
    const glm::vec4 color = Short() ? WarningColor : _ownColor;
    _text->color = glm::vec4(glm::vec3(color), _text->color.a); // fades stay the owner's
}

void PriceTag::OnDestroy() {
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
}
