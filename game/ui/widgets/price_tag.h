#pragma once
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// A price written on a text: the short money form, in the warning colour while the money is short of it
// (the text's own colour comes back once the money covers it). Where the short forms of the price and
// of the money read alike ("2K" against "2K"), the text can say how much is missing.
// A layout can also tag the price text of a button whose owner writes the text itself: such a price warns
// while its button refuses and the text reads as an amount (not "MAX", not a countdown).
class PriceTag : public engine::Component {
public:
    static constexpr glm::vec4 WarningColor{1.0f, 0.45f, 0.30f, 1.0f};

    // Writes the price on the text (tagging it on first use) and follows the money from then on.
    static PriceTag* Show(engine::Text* text, double price, bool sayMissing = false);
    // The text shows something else now ("MAX"): it keeps its own colour and stops following the money.
    static void Clear(engine::Text* text);
    // The tag a text carries, if any.
    static PriceTag* Of(const engine::Text* text);
    // Tags a text whose owner writes it: it warns as its button refuses.
    static PriceTag* FollowButton(engine::Text* text);
    // Whether the text reads as a short money amount ("950", "1.5K", "2e48").
    static bool ReadsAsAmount(const std::string& text);

    double price() const { return _price; }
    bool active() const { return _active; }
    bool Short() const; // the money does not cover the price
    // Whether the price shows in the warning colour, given whether the button it sits on refuses taps.
    bool Warns(bool buttonRefuses) const;
    // The text for this price and money: the short price, plus the missing amount when asked for and
    // the two short forms would otherwise read alike.
    static std::string Label(double price, double money, bool sayMissing);

    void OnDestroy() override;

private:
    void Follow();
    void Refresh();
    engine::Text* _text = nullptr;
    glm::vec4 _ownColor{1.0f};
    double _price = 0.0;
    bool _sayMissing = false;
    bool _active = false;
    bool _followsButton = false;
    std::uint64_t _moneyToken = 0;
};
