#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/content/content_validator.h"
#include "game/reload/content_watch.h"

class ReloadPanel;

// Live reload of the content a level is made of: when a level file, the city map, a product definition or
// an item template changes on disk, the whole content folder is checked as `crateworks validate` checks it.
// When it passes, the changed data is read again and the level in play restarts on it, the money and the
// progress kept where the new data still fits; when it fails, a panel lists the problems (file and field)
// and the game goes on with the data it had. Changes are taken once they have settled (an editor may
// write a file in steps), so a save shows within a second.
class LiveReload : public engine::Component {
public:
    static constexpr double SettleSeconds = 0.25; // real seconds without a further change

    explicit LiveReload(std::unique_ptr<ContentWatch> watch, ContentValidatorOptions options = {});
    ~LiveReload() override;

    void Awake() override;
    void Update() override;

    // The problems the last check found (empty when it passed or none ran yet).
    const std::vector<std::string>& problems() const { return _problems; }
    // How many times the level restarted on reloaded data.
    int reloads() const { return _reloads; }
    const ReloadPanel* panel() const { return _panel.get(); }

private:
    // Whether a change to this file concerns live reload: level files, the map, products, item templates.
    static bool Watched(const std::string& file);
    // Checks the content and, when it passes, reloads; false when it must wait (a level change under way).
    bool Apply();
    void Reload();

    std::unique_ptr<ContentWatch> _watch;
    ContentValidatorOptions _options;
    std::unique_ptr<ReloadPanel> _panel;
    std::set<std::string> _pending;
    double _lastChange = 0.0;
    std::vector<std::string> _problems;
    int _reloads = 0;
};
