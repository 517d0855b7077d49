#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/content/content_validator.h"
#include "game/tuning/tuning_document.h"
#include "game/tuning/tuning_fields.h"

class TuningPanelView;

// The designers' tuning panel, opened and closed with F2 over the running game: the level in play's
// prices, durations, thresholds and sizes with a - and a + each, applied to the running level at once
// (checked first as `crateworks validate` checks the folder; the level restarts on the new numbers with
// the money and progress kept, as live reload does); the game's speed from x1 to x50 through the time
// scale; money granted; the next delivery milestone reached; and Save, which writes the edits back to the
// level file in its own form once the folder passes the checks with them. Nothing changes while it is
// closed, and closing it puts the speed back to x1.
class TuningPanel : public engine::Component {
public:
    // Writes a content file (relative to Resources/, "Levels/level1.json"); false with `error` when it
    // could not.
    using FileWriter =
        std::function<bool(const std::string& file, const std::string& text, std::string& error)>;

    static constexpr std::array<double, 6> Speeds{1.0, 2.0, 5.0, 10.0, 20.0, 50.0};
    static constexpr double SmallGrant = 1000.0;
    static constexpr double LargeGrant = 10000.0;

    explicit TuningPanel(FileWriter write, ContentValidatorOptions options = {});
    ~TuningPanel() override;

    void Awake() override;
    void Update() override;

    void Toggle();
    bool open() const;
    double speed() const { return Speeds[_speed]; }
    const TuningPanelView& view() const { return *_view; }
    const TuningDocument* document() const { return _document ? &*_document : nullptr; }
    const std::vector<TuningPage>& pages() const { return _pages; }
    std::size_t page() const { return _page; }

private:
    void Open();
    void Close();
    void Subscribe();
    // Reads the file of the level in play from disk; its pages start again from the first.
    void LoadDocument();
    void Step(std::size_t row, int steps);
    void TurnPage(int by);
    void ChangeSpeed(int by);
    void Grant(double amount);
    void ReachNextMilestone();
    void Undo();
    void Save();
    // The problems the folder's checks find in the level file with this text in place of the saved one.
    std::vector<std::string> Check(const std::string& text) const;
    // Checks the edited document and restarts the level on it; false (reported) when refused.
    bool Apply(engine::json::Json edited);
    bool LevelReady();
    void Report(const std::string& text, bool problem);
    void Refresh();

    FileWriter _write;
    ContentValidatorOptions _options;
    std::unique_ptr<TuningPanelView> _view;
    std::optional<TuningDocument> _document;
    int _documentLevel = -1; // the level number the document belongs to
    std::vector<TuningPage> _pages;
    std::size_t _page = 0;
    std::size_t _speed = 0;
};
