#pragma once
#include <string>

// The HUD's calls into the tutorial. Before the tutorial has started every expression reads false and
// triggers and data changes are dropped.
namespace HudTutorial {
bool Evaluate(const std::string& expression);
void Trigger(const std::string& trigger);
void SetData(const std::string& key, bool value);
// Sets the flag true when it reads false (the "first time clicked" marks).
void MarkOnce(const std::string& key);
} // namespace HudTutorial
