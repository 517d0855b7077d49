#pragma once
#include <string_view>

class FTUE;

// The tutorial variables as the steps read and set them, through the controller's engine. Before the
// tutorial has started every flag reads false and setting one does nothing.
namespace TutorialFlags {
bool Get(std::string_view name);
void Set(std::string_view name, bool value);
// The owner of the tutorial's guides, highlights and scroll lock: the controller.
const void* Owner();
} // namespace TutorialFlags
