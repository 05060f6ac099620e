#pragma once

// The parameters of one tutorial run in a sequence.

#include "story/data/StoryScriptAsset.h"

#include "framework/core/ICompletionAware.h"

#include <memory>
#include <string>

namespace Corvella::Story {

struct TutorialExecProps {
    // The tutorial's name.
    std::string tutorial;
    // The script used when the name is not in the farm's list; may be none.
    StoryScriptRef path;
    // Runs even when already watched.
    bool force = false;
    // Told when the run ends; the sequencer sets it to itself.
    std::shared_ptr<ICompletionAware> completion;
    // No log about a name missing from the list; also handed to the story scene.
    bool noWarn = false;
};

} // namespace Corvella::Story
