/*
 * Turns the engine's hook calls into text: each hook appends its component's id, a dot and a short
 * label, so a test can compare the whole call order with a list of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// A component that writes every lifecycle call it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal& journal, std::string id = "r") : journal_(journal), id_(std::move(id)) {}
    void Awake() override { journal_.Add(id_ + ".Awake"); }
    void OnEnable() override { journal_.Add(id_ + ".OnEnable"); }
    void Start() override { journal_.Add(id_ + ".Start"); }
    void Update() override { journal_.Add(id_ + ".Update"); }
    void LateUpdate() override { journal_.Add(id_ + ".LateUpdate"); }
    void OnDisable() override { journal_.Add(id_ + ".OnDisable"); }
    void OnDestroy() override { journal_.Add(id_ + ".OnDestroy"); }
    // The flag picks the label, so with the default id true writes r.Pause and false writes
    // r.Resume.
    void OnApplicationPause(bool paused) override { journal_.Add(id_ + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool focused) override { journal_.Add(id_ + (focused ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { journal_.Add(id_ + ".Quit"); }

private:
    // A reference, not a copy, so several recorders can interleave their lines in one journal,
    // which must outlive them all.
    Journal& journal_;
    std::string id_;
};
