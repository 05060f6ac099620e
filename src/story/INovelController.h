#pragma once

// What the story commands ask of the story scene controller (the engine component of the story layer that
// compiles and runs scripts): loading a script in place of the running one, the exit, joined task scripts,
// and the presentation of the layer (fades, curtains, the darkening background, clearing the stage). The
// presentation members have defaults that change nothing (and tell a given completion at once), so a
// controller that shows nothing need not implement them.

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

    // Removes every character on stage; then with `hideAll` fades the dialogue boxes' group out (and
    // `hidePrinter` counts as false), and clears both dialogue texts, hiding the boxes when `hidePrinter`.
    virtual void RemoveAllCharacters(bool hideAll, bool hidePrinter) {
        (void)hideAll;
        (void)hidePrinter;
    }
    // Fades the whole story layer to `alpha` over `duration` seconds.
    virtual void FadeAll(float alpha, float duration) {
        (void)alpha;
        (void)duration;
    }
    // Fades the dialogue boxes to `alpha` over `duration` seconds.
    virtual void FadeDialog(float alpha, float duration) {
        (void)alpha;
        (void)duration;
    }
    // Shows or hides the darkening background behind the dialogue.
    virtual void TranBGOnOff(bool show) { (void)show; }
    // Slides the black curtains in (`enable`) or out; `completion` (may be null) is told when the slide ends,
    // or at once when nothing moves.
    virtual void SetCurtains(bool enable, std::shared_ptr<ICompletionAware> completion) {
        (void)enable;
        if (completion) {
            completion->SetCompleted();
        }
    }
};

} // namespace Corvella::Story
