/*
 * Builds the tuning panel's widgets once, in the constructor, and afterwards only changes their
 * texts, colours and visibility. The constructor lays out one box from the top down, keeps
 * pointers to the labels that change, and leaves the buttons public for the panel to subscribe to.
 * A fixed set of rows serves every page: ShowPage fills the ones it needs and hides the others.
 * The whole tree hangs under one root, which starts hidden and is switched by SetShown.
 */
#include "game/tuning/tuning_panel_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/core/ui/stretch_to_parent.h"

namespace {

constexpr float kWidth = 524.0f;  // canvas units, on a 540-wide view
constexpr float kHeight = 540.0f; // the lower half of the view's 960, and a little more
constexpr float kMargin = 10.0f;
// The distance from one row's top to the next; the row itself is 2 units lower, which leaves a gap
// between stripes.
constexpr float kRowHeight = 32.0f;
// The page buttons end at 86 + 32 = 118, so the rows start 10 units below them.
constexpr float kFirstRowTop = 128.0f;
constexpr float kFontSize = 16.0f;
constexpr float kSignFontSize = 24.0f; // the steppers' - and +

const glm::vec4 kBoxColour{0.08f, 0.10f, 0.14f, 0.93f};
const glm::vec4 kButtonColour{0.27f, 0.33f, 0.45f, 1.0f};
const glm::vec4 kSaveColour{0.16f, 0.48f, 0.27f, 1.0f};
const glm::vec4 kTextColour{0.92f, 0.94f, 0.97f, 1.0f};
const glm::vec4 kEditedColour{1.0f, 0.84f, 0.25f, 1.0f};
const glm::vec4 kProblemColour{1.0f, 0.45f, 0.40f, 1.0f};
const glm::vec4 kStripeColour{1.0f, 1.0f, 1.0f, 0.05f};

// A widget placed from the box's top-left corner: x to the right, y down, in canvas units.
engine::GameObject* Place(engine::Transform* parent, const std::string& name, float x, float y, float width,
                          float height) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the parent's top-left corner, where y grows upwards; hence the
    // minus below. A y of 44 becomes -44, which is 44 units under the parent's top edge.
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {width, height};
    return go;
}

engine::Text* AddLabel(engine::Transform* parent, const std::string& name, float x, float y, float width,
                       float height, engine::TextAlignment alignment, const std::string& text = {}) {
    auto* label = Place(parent, name, x, y, width, height)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = kFontSize;
    label->color = kTextColour;
    label->alignment = alignment;
    label->minFontScale = 0.6f;
    // Labels let touches through; a caption covers its whole button and would otherwise lie in the
    // way of the press.
    label->raycastTarget = false;
    return label;
}

engine::Button* AddButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                          float x, float y, float width, float height, glm::vec4 colour = kButtonColour) {
    engine::GameObject* go = Place(parent, name, x, y, width, height);
    go->AddComponent<engine::Image>()->color = colour;
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* text = AddLabel(go->transform(), "Caption", 0.0f, 0.0f, width, height,
                                  engine::TextAlignment::Center, caption);
    // Only a caption that is exactly a sign gets the larger font; "+1k $" keeps the usual size.
    if (caption == "-" || caption == "+") text->fontSize = kSignFontSize;
    return button;
}

} // namespace

TuningPanelView::TuningPanelView(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(RootName, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540.0f, 960.0f};
    scaler->matchWidthOrHeight = 0.5f;
    Kiln::Core::StretchToParent(root);

    // The box takes every touch on it, so nothing under it is pressed through; the rest of the view plays.
    engine::GameObject* box = engine::GameObject::Create("Box", root->transform());
    auto* boxRect = box->AddComponent<engine::RectTransform>();
    // Held to the middle of the bottom edge: on the 540-wide reference view the box leaves 8 units
    // free on each side, and its top stands at 6 + 540 = 546.
    boxRect->anchorMin = boxRect->anchorMax = {0.5f, 0.0f};
    boxRect->pivot = {0.5f, 0.0f};
    boxRect->anchoredPosition = {0.0f, 6.0f};
    boxRect->sizeDelta = {kWidth, kHeight};
    box->AddComponent<engine::Image>()->color = kBoxColour;
    engine::Transform* at = box->transform();

    // The width between the margins, 524 - 20 = 504. The heading gives up 110 of it, 100 for the
    // Close button and 10 for the gap before it.
    const float inner = kWidth - 2 * kMargin;
    _heading = AddLabel(at, "Heading", kMargin, 8.0f, inner - 110.0f, 26.0f, engine::TextAlignment::Left);
    close = AddButton(at, "Close", "Close (F2)", kWidth - kMargin - 100.0f, 6.0f, 100.0f, 28.0f);

    // Speed, money and the next milestone: one line of buttons.
    const float controlsTop = 44.0f;
    AddLabel(at, "SpeedLabel", kMargin, controlsTop, 50.0f, 32.0f, engine::TextAlignment::Left, "Speed");
    slower = AddButton(at, "Slower", "-", kMargin + 50.0f, controlsTop, 32.0f, 32.0f);
    _speed = AddLabel(at, "Speed", kMargin + 84.0f, controlsTop, 44.0f, 32.0f, engine::TextAlignment::Center);
    faster = AddButton(at, "Faster", "+", kMargin + 130.0f, controlsTop, 32.0f, 32.0f);
    grantSmall = AddButton(at, "Grant1k", "+1k $", kMargin + 178.0f, controlsTop, 64.0f, 32.0f);
    grantLarge = AddButton(at, "Grant10k", "+10k $", kMargin + 248.0f, controlsTop, 70.0f, 32.0f);
    // Takes what the line has left: it starts at 336 and is 504 - 326 = 178 wide, so it ends at
    // 514, on the right margin.
    nextMilestone = AddButton(at, "NextMilestone", "Next milestone", kMargin + 326.0f, controlsTop,
                              inner - 326.0f, 32.0f);

    // The page: its title between the page buttons, then its rows.
    const float pageTop = 86.0f;
    previousPage = AddButton(at, "PreviousPage", "<", kMargin, pageTop, 40.0f, 32.0f);
    // Starts 6 units after the left button, which ends at 50, and is 504 - 92 = 412 wide, ending
    // at 468, 6 units before the right button.
    _pageTitle = AddLabel(at, "PageTitle", kMargin + 46.0f, pageTop, inner - 92.0f, 32.0f,
                          engine::TextAlignment::Center);
    nextPage = AddButton(at, "NextPage", ">", kWidth - kMargin - 40.0f, pageTop, 40.0f, 32.0f);
    // One pass adds one entry each to minus, plus and _rows, so an index means the same row in all
    // three. The panel relies on this when it passes the index of a clicked button on as the row.
    for (std::size_t i = 0; i < TuningRowsPerPage; ++i) {
        const float top = kFirstRowTop + static_cast<float>(i) * kRowHeight;
        RowWidgets widgets;
        widgets.row = Place(at, "Row" + std::to_string(i), kMargin, top, inner, kRowHeight - 2.0f);
        engine::Transform* row = widgets.row->transform();
        auto* stripe = widgets.row->AddComponent<engine::Image>();
        stripe->color = kStripeColour;
        // The stripe is only a background; the box behind it already takes the touches.
        stripe->raycastTarget = false;
        widgets.label =
            AddLabel(row, "Label", 6.0f, 0.0f, 290.0f, kRowHeight - 2.0f, engine::TextAlignment::Left);
        widgets.value =
            AddLabel(row, "Value", 296.0f, 0.0f, 110.0f, kRowHeight - 2.0f, engine::TextAlignment::Right);
        // Places are counted from the row's own corner. The value ends at 406, minus covers 420 to
        // 460 and plus 464 to 504, the row's right edge. The buttons are 28 high in a row of 30,
        // one unit free above and below.
        minus.push_back(AddButton(row, "Minus", "-", inner - 84.0f, 1.0f, 40.0f, kRowHeight - 4.0f));
        plus.push_back(AddButton(row, "Plus", "+", inner - 40.0f, 1.0f, 40.0f, kRowHeight - 4.0f));
        _rows.push_back(widgets);
    }

    // Follows the number of rows: ten rows give 128 + 320 + 8 = 456. With more rows kHeight has to
    // grow too, or the footer runs out of the box.
    const float footerTop = kFirstRowTop + TuningRowsPerPage * kRowHeight + 8.0f;
    undo = AddButton(at, "Undo", "Undo edits", kMargin, footerTop, 130.0f, 34.0f);
    save = AddButton(at, "Save", "Save to file", kWidth - kMargin - 150.0f, footerTop, 150.0f, 34.0f,
                     kSaveColour);
    // Fills the rest of the box: from 456 + 42 = 498, below the 34-high buttons, and 540 - 456 -
    // 48 = 36 high, which leaves 6 units at the bottom.
    _status = AddLabel(at, "Status", kMargin, footerTop + 42.0f, inner, kHeight - footerTop - 48.0f,
                       engine::TextAlignment::TopLeft);
    _status->fontSize = 14.0f;
    // Hidden until the panel opens it; the game starts without the box over it.
    root->SetActive(false);
    _root = root;
}

void TuningPanelView::SetShown(bool shown) {
    if (_root) _root->SetActive(shown);
}

bool TuningPanelView::shown() const {
    // Reads the root's own switch, the one SetShown sets, so the answer does not depend on whether
    // a parent is active.
    return _root && _root->activeSelf();
}

void TuningPanelView::ShowHeading(const std::string& text) {
    _heading->text = text;
}

void TuningPanelView::ShowSpeed(const std::string& text) {
    _speed->text = text;
}

// Shows at most as many rows as there are widgets; entries beyond them are dropped. With 7 rows
// given, the widgets 7, 8 and 9 are switched off together with their buttons, and an empty list
// hides them all.
void TuningPanelView::ShowPage(const std::string& title, const std::vector<Row>& rows) {
    _pageTitle->text = title;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const bool used = i < rows.size();
        _rows[i].row->SetActive(used);
        if (!used) continue;
        _rows[i].label->text = rows[i].label;
        _rows[i].value->text = rows[i].value;
        // The colour is set in both cases because the widgets are shared between pages: a row left
        // yellow by an edited field would otherwise mark the next page's field too.
        _rows[i].value->color = rows[i].edited ? kEditedColour : kTextColour;
        _rows[i].label->color = rows[i].edited ? kEditedColour : kTextColour;
    }
}

// The text stays until the next call replaces it, and the colour is set each time so that good
// news after a problem is not shown in red.
void TuningPanelView::ShowStatus(const std::string& text, bool problem) {
    _status->text = text;
    _status->color = problem ? kProblemColour : kTextColour;
}

std::string TuningPanelView::status() const {
    return _status ? _status->text : std::string();
}
