#pragma once

// What the story commands ask of the story scene controller (the engine component of the story layer that
// compiles and runs scripts). The scene issue implements it and adds what the scene commands need (fades,
// curtains, removal of characters).

#include "story/data/StoryScriptAsset.h"

#include "framework/core/ICompletionAware.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Story {

class NLangProgram;

class INovelController {
public:
    virtual ~INovelController() = default;

    // Runs the script found by `scriptName` or `path` in place of the running program; with `cancelExec` the
    // running program is also told to stop (it ends at its next fetch when the new script is refused). The
    // completion is called when the new program ends (at once when there is nothing to run).
    virtual void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                            std::shared_ptr<ICompletionAware> completion) = 0;
    // The animated exit of the story layer, only when `caller` is the program the controller runs now: an
    // exit in a script that a later one replaced leaves the new script's layer alone.
    virtual void SoftExit(const NLangProgram& caller) = 0;
    // Joins the texts of the scripts in order, each followed by a line break (a missing or nameless script is
    // logged "Script is null or empty" and skipped), and runs the result as one story script named `name`;
    // `completion` is told when it ends.
    virtual void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                            const std::vector<StoryScriptRef>& scripts) = 0;
};

} // namespace Corvella::Story
