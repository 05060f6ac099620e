#pragma once

// The story tutorials as the level, the farm and the story commands ask for them: whether a named tutorial is
// still to be shown, running one with an optional completion, recording one as watched. TutorialController
// implements it. Main thread only.

#include "story/data/StoryScriptAsset.h"

#include "framework/core/ICompletionAware.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class ITutorialController {
public:
    virtual ~ITutorialController() = default;

    // False for "IslandWord"; otherwise true while the player has not watched `name`.
    virtual bool IsTutorialRequired(const std::string& name) = 0;
    // Runs the named tutorial's script (the farm list's, else `tutorialAsset`); true when a run started (or a
    // listed tutorial had no script and was completed at once). `completion` (may be null) is told when the
    // run ends; a run that does not start does not tell it, except for an empty name.
    virtual bool RunTutorial(const std::string& name, const StoryScriptRef& tutorialAsset, bool force,
                             std::shared_ptr<ICompletionAware> completion, bool noWarn) = 0;
    // RunTutorial(name, none, false, completion, true).
    virtual bool RunTutorialIfExists(const std::string& name, std::shared_ptr<ICompletionAware> completion) {
        return RunTutorial(name, nullptr, false, std::move(completion), true);
    }
    // Adds `name` to the watched set; "tutorial_ended" is sent only when it was absent and `didRun`.
    virtual void MarkTutorialCompleted(const std::string& name, bool didRun) = 0;
};

} // namespace Corvella::Story
