#pragma once
#include <string>

// The playfield's few calls into the tutorial. Before the tutorial has started (or in a build without it)
// every expression reads false and triggers and data changes are dropped.
namespace TutorialCalls {
bool Evaluate(const std::string& expression);
void Trigger(const std::string& trigger);
void SetData(const std::string& key, bool value);
} // namespace TutorialCalls
