/*
 * Edits the numbers of the level in play and restarts the level on them, while the file on disk
 * changes only through Save. The view's buttons lead into the private methods here, and an edit
 * goes from Step through Apply, which checks the text, builds a level from it, takes it into the
 * document and restarts. LoadDocument sets the shared state, the document with its pages, page
 * index and level number, and Refresh redraws the view from that state. Awake has to run first,
 * since it makes the view and connects the buttons. Update then reloads the document when another
 * level comes into play.
 */
#include "game/tuning/tuning_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/invariant_text.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "game/level/packaging_playfield.h"
#include "game/reload/content_check.h"
#include "game/reload/level_restart.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/level_loader.h"
#include "game/state/packaging_level_data.h"
#include "game/tuning/tuning_panel_view.h"

namespace {

constexpr std::size_t kShownProblems = 4;

// Whole numbers are rounded to the nearest, halves away from zero, so 149.6 reads "150" rather
// than a cut-off "149".
std::string NumberText(double value, bool whole) {
    return whole ? std::to_string(std::llround(value)) : engine::FormatInvariant(value);
}

// Lists the first four problems, then counts the rest: six problems give four lines and "... and 2
// more", exactly four give no last line.
std::string ProblemsText(const std::string& heading, const std::vector<std::string>& problems) {
    std::string text = heading;
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
        text += "\n" + problems[i];
    if (problems.size() > kShownProblems)
        text += "\n... and " + std::to_string(problems.size() - kShownProblems) + " more";
    return text;
}

} // namespace

// The writer may be empty; the panel still tunes the running level then, and Save reports that
// there is nowhere to write.
TuningPanel::TuningPanel(FileWriter write, ContentValidatorOptions options)
    : _write(std::move(write)), _options(std::move(options)) {}

// Defined here because the header only declares TuningPanelView, and the unique_ptr needs the
// complete type to delete it.
TuningPanel::~TuningPanel() = default;

void TuningPanel::Awake() {
    _view = std::make_unique<TuningPanelView>(transform());
    Subscribe();
}

// Needs _view, so Awake calls it after making the view. The stepper handlers capture their row by
// value: it is the place on the visible page, which Step turns into a field through _page at the
// time of the click.
void TuningPanel::Subscribe() {
    TuningPanelView& view = *_view;
    view.close->onClick += [this] { Close(); };
    view.slower->onClick += [this] { ChangeSpeed(-1); };
    view.faster->onClick += [this] { ChangeSpeed(1); };
    view.grantSmall->onClick += [this] { Grant(SmallGrant); };
    view.grantLarge->onClick += [this] { Grant(LargeGrant); };
    view.nextMilestone->onClick += [this] { ReachNextMilestone(); };
    view.previousPage->onClick += [this] { TurnPage(-1); };
    view.nextPage->onClick += [this] { TurnPage(1); };
    view.undo->onClick += [this] { Undo(); };
    view.save->onClick += [this] { Save(); };
    for (std::size_t row = 0; row < view.minus.size(); ++row) {
        view.minus[row]->onClick += [this, row] { Step(row, -1); };
        view.plus[row]->onClick += [this, row] { Step(row, 1); };
    }
}

// The key is read before the open check, as a closed panel has to hear F2 too.
void TuningPanel::Update() {
    if (engine::Engine::Current().input().GetKeyDown(engine::Key::F2)) Toggle();
    if (!open()) return;
    // Another level came into play (the key spent, the map): its own file is tuned from then on.
    const GameManager* manager = Lazy::gameManager.get();
    // Waits until the new level has finished loading before changing documents. Unsaved edits of
    // the former level go with its document.
    if (manager && manager->currentGameData.levelNo != _documentLevel && LevelReady()) {
        LoadDocument();
        Refresh();
    }
}

void TuningPanel::Toggle() {
    if (open())
        Close();
    else
        Open();
}

// The view's root holds the open state, so there is no second flag to keep in step; before Awake
// there is no view and the panel counts as closed.
bool TuningPanel::open() const {
    return _view && _view->shown();
}

void TuningPanel::Open() {
    // Without edits of its own the panel takes the file as it is on disk now.
    const GameManager* manager = Lazy::gameManager.get();
    // Edits made on this level survive closing and opening the panel again; they are dropped when
    // another level is in play.
    if (!_document || !_document->AnyEdited() ||
        (manager && manager->currentGameData.levelNo != _documentLevel))
        LoadDocument();
    _view->SetShown(true);
    Refresh();
}

void TuningPanel::Close() {
    // The time scale is touched only when the panel had raised it, so closing at x1 leaves a scale
    // set elsewhere alone.
    if (_speed != 0) {
        _speed = 0;
        engine::Engine::Current().time().timeScale = Speeds[0];
    }
    _view->SetShown(false);
}

// Clears the old document first, so each early return leaves the panel with no document and no
// pages, which Refresh and the button handlers allow for.
void TuningPanel::LoadDocument() {
    _document.reset();
    _pages.clear();
    _page = 0;
    const GameManager* manager = Lazy::gameManager.get();
    if (!manager) return;
    const int level = manager->currentGameData.levelNo;
    const auto& names = manager->settings().levelDataNames;
    if (level < 0 || level >= static_cast<int>(names.size())) return;
    // Set before the file is read: after a failed read or parse the level number already matches,
    // and Update does not try and report again every frame.
    _documentLevel = level;
    const std::string path = "Levels/" + names[static_cast<std::size_t>(level)];
    // A Resources object made for this call reads the folder, instead of the engine's own one with
    // whatever it may already hold.
    engine::Resources disk(engine::Engine::Current().resources().contentDir());
    const std::optional<std::string> text = disk.LoadText(path);
    if (!text) {
        Report(path + ".json: could not be read", true);
        return;
    }
    try {
        _document.emplace(path, *text);
    } catch (const std::exception& error) {
        Report(path + ".json: not JSON: " + error.what(), true);
        return;
    }
    _pages = TuningPages(_document->json());
    Report("Tune with - and +: the level restarts on each change, money and progress kept.", false);
}

void TuningPanel::Step(std::size_t row, int steps) {
    // Rows past the end of a short page have no field, so a click that maps to none is ignored.
    if (!_document || _page >= _pages.size() || row >= _pages[_page].fields.size()) return;
    const TuningField& field = _pages[_page].fields[row];
    std::string problem;
    std::optional<engine::json::Json> edited = _document->Stepped(field, steps, problem);
    if (!edited) {
        Report("Refused: " + problem, true);
        return;
    }
    // Both are read before the call because Apply moves the edited document away. The field is a
    // reference into _pages, so the pages must not be rebuilt before the report below.
    const bool whole = field.whole;
    const double value = edited->at(field.at).get<double>();
    if (Apply(std::move(*edited)))
        Report(field.label + " is now " + NumberText(value, whole) + " (not saved yet)", false);
}

void TuningPanel::TurnPage(int by) {
    if (_pages.empty()) return;
    const auto count = static_cast<int>(_pages.size());
    // Wraps at both ends. The added count keeps the remainder from going negative: with 3 pages,
    // going back from index 0 gives (-1 % 3 + 3) % 3 = 2, and going on from index 2 gives 0.
    _page = static_cast<std::size_t>(((static_cast<int>(_page) + by) % count + count) % count);
    Refresh();
}

void TuningPanel::ChangeSpeed(int by) {
    const auto last = static_cast<int>(Speeds.size()) - 1;
    // Stops at the ends instead of wrapping: a step up from x50 stays at index 5. The sum is done
    // in int because an unsigned 0 - 1 would become a huge index.
    _speed = static_cast<std::size_t>(std::clamp(static_cast<int>(_speed) + by, 0, last));
    engine::Engine::Current().time().timeScale = Speeds[_speed];
    Refresh();
}

void TuningPanel::Grant(double amount) {
    GameManager* manager = Lazy::gameManager.get();
    if (!manager || !manager->ChangeCurrency(amount)) return;
    Report("Granted " + NumberText(amount, true) + "; money " + NumberText(CurrentGame::money(), true),
           false);
}

void TuningPanel::ReachNextMilestone() {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    PackagingLevelData* data = playfield ? playfield->LevelData() : nullptr;
    if (!data || !LevelReady()) return;
    const auto* next = playfield->NextMilestone(data->totalDeliveries);
    if (!next) {
        Report("Every milestone of this level is reached.", false);
        return;
    }
    // Adds just the deliveries still lacking: at 37 deliveries with the next milestone at 50, the
    // count goes up by 13.
    playfield->IncrementDeliveryCount(next->Level() - data->totalDeliveries);
    Report("Milestone at " + std::to_string(next->Level()) + " deliveries reached.", false);
}

// Reads the saved file again and restarts the level on it. The page and level are kept aside first
// because LoadDocument resets both; if another level is in play by now, its file must not be
// applied as an undo of this one.
void TuningPanel::Undo() {
    if (!_document || !_document->AnyEdited()) return;
    const std::size_t page = _page;
    const int level = _documentLevel;
    LoadDocument();
    if (!_document || _documentLevel != level) return;
    // The file may hold fewer pages than before: index 4 becomes 2 when three pages are left. An
    // empty list is handled apart, as size() - 1 would wrap round.
    _page = std::min(page, _pages.empty() ? 0 : _pages.size() - 1);
    // A copy, since Apply moves its argument into the same document.
    engine::json::Json saved = _document->json();
    if (Apply(std::move(saved))) Report("Edits undone: the level plays the saved file again.", false);
    Refresh();
}

void TuningPanel::Save() {
    if (!_document) return;
    const std::string text = _document->Text();
    // Checked again although each edit passed in Apply, because other files in the folder may have
    // changed since.
    const std::vector<std::string> problems = Check(text);
    if (!problems.empty()) {
        Report(ProblemsText("Not saved: " + std::to_string(problems.size()) + " problem(s)", problems), true);
        return;
    }
    // The message is set ahead for a missing writer; a writer that fails without giving a reason
    // gets the general text below.
    std::string error = _write ? "" : "this game has no place to save content files";
    if (!_write || !_write(_document->file(), text, error)) {
        Report("Not saved: " + _document->file() + ": " + (error.empty() ? "could not be written" : error),
               true);
        return;
    }
    // Comes after the write has succeeded, so a failed save leaves the fields marked as edited.
    _document->MarkSaved();
    Report("Saved " + _document->file() + ".", false);
    Refresh();
}

// Runs the checks with the given text standing in for the level's file, so numbers not yet on disk
// are judged against the rest of the folder. Needs a document, which Step, Undo and Save make sure
// of.
std::vector<std::string> TuningPanel::Check(const std::string& text) const {
    const std::string& path = _document->path();
    return ContentProblems(CheckContentFolder(engine::Engine::Current().resources().contentDir(), _options,
                                              {{path, _document->file(), text}}),
                           path);
}

// Everything that can refuse comes before Take, so a refused edit leaves both the document and the
// running level as they were.
bool TuningPanel::Apply(engine::json::Json edited) {
    if (!LevelReady()) {
        Report("The level is loading; try again in a moment.", true);
        return false;
    }
    const std::string text = TuningDocument::TextOf(edited);
    const std::vector<std::string> problems = Check(text);
    if (!problems.empty()) {
        Report(ProblemsText("Refused:", problems), true);
        return false;
    }
    LevelDataPtr level;
    try {
        // Text that passes the folder checks can still throw here, and the exception must not
        // escape into a button's click handler.
        level = LevelData::FromText(text, _document->path());
    } catch (const std::exception& error) {
        Report(std::string("Refused: ") + error.what(), true);
        return false;
    }
    _document->Take(std::move(edited));
    RestartLevelOn(std::move(level));
    Refresh();
    return true;
}

// True only with a level loaded and no load under way; a restart or a milestone in the middle of a
// load would meet a half-changed level.
bool TuningPanel::LevelReady() {
    const GameManager* manager = Lazy::gameManager.get();
    return manager && manager->levelLoaded() &&
           !(manager->levelLoader() && manager->levelLoader()->loading());
}

// Problems go to the log as well; ordinary news appears in the status line alone.
void TuningPanel::Report(const std::string& text, bool problem) {
    if (problem) engine::Engine::Current().log().Warning("[TUNING] {0}", text);
    if (_view) _view->ShowStatus(text, problem);
}

void TuningPanel::Refresh() {
    if (!_view) return;
    _view->ShowSpeed("x" + NumberText(Speeds[_speed], true));
    if (!_document) {
        _view->ShowHeading("Tuning: no level file");
        _view->ShowPage("", {});
        return;
    }
    _view->ShowHeading("Tuning " + _document->file() + (_document->AnyEdited() ? " (edited)" : ""));
    std::vector<TuningPanelView::Row> rows;
    std::string title;
    // A document without pages gives an empty title and no rows. The index counts from 0 and the
    // title from 1, so index 0 of 7 reads "page 1 of 7".
    if (_page < _pages.size()) {
        title = _pages[_page].title + "  -  page " + std::to_string(_page + 1) + " of " +
                std::to_string(_pages.size());
        for (const TuningField& field : _pages[_page].fields)
            rows.push_back(
                {field.label, NumberText(_document->Value(field), field.whole), _document->Edited(field)});
    }
    _view->ShowPage(title, rows);
}
