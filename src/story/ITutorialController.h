#pragma once

// The story tutorials as the farm asks for them: whether a named tutorial is still to be shown, running one
// (from the farm's tutorial list or a given script) with a completion, recording one as seen (run or not),
// and the in-level tutorials started by name. The tutorial controller implements it; until it exists the game
// runs each tutorial script through the story runner and records it as watched. Main thread only.

#include "story/data/StoryScriptAsset.h"

#include "framework/core/ICompletionAware.h"

#include <memory>
#include <string>

namespace Corvella::Story {

// One tutorial of a sequence: its name, its script (empty: the farm's tutorial of that name), whether it runs
// even when already seen, who is told when it ends (may be null), and whether a missing script is not warned.
struct TutorialExecProps {
    std::string name;
    StoryScriptRef script;
    bool force = false;
    std::shared_ptr<ICompletionAware> completion;
    bool noWarning = false;
};

class ITutorialController {
public:
    virtual ~ITutorialController() = default;

    // The player has not seen the named tutorial yet.
    virtual bool IsTutorialRequired(const std::string& name) = 0;
    // Runs the tutorial when required or forced; true when it started. `completion` (may be null) is told when
    // it ends; a tutorial that does not start does not tell it.
    virtual bool RunTutorial(const TutorialExecProps& props) = 0;
    // Records the tutorial as seen, saying whether it ran.
    virtual void MarkTutorialCompleted(const std::string& name, bool didRun) = 0;
    // The in-level tutorial controller knows a tutorial of that name.
    virtual bool HasInGameTutorial(const std::string& name) const = 0;
    // Starts the named in-level tutorial; `completion` may be null.
    virtual void StartInGameTutorial(const std::string& name, std::shared_ptr<ICompletionAware> completion) = 0;
    // Starts the named in-level tutorial with `completion` (may be null), which it tells when it ends; without
    // a tutorial of that name `completion` is told at once. True when it started.
    virtual bool TutorialStartCommand(const std::string& name, std::shared_ptr<ICompletionAware> completion) {
        if (!HasInGameTutorial(name)) {
            if (completion) {
                completion->SetCompleted();
            }
            return false;
        }
        StartInGameTutorial(name, std::move(completion));
        return true;
    }
};

} // namespace Corvella::Story
