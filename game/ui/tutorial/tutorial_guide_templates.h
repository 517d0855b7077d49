#pragma once

namespace engine {
class Templates;
}

// The tutorial's guide templates with the game's text sizer on every shout-out, so a bubble takes its
// text's size the way the game's panels do.
void RegisterTutorialGuideTemplates(engine::Templates& templates);
