#pragma once

// The game's story runner until the story scene exists: a run joins the texts of its scripts, compiles them
// in the game's story context (whose scene, popup, farm and economy commands are the placeholders) so that a
// broken script shows in the log, logs the run, and completes at once; nothing is shown. A task's run (named
// "<location>.<task>") ends as the task's script would: through the prepared-task runner, which gives the
// task's object its new look and completes the run when it is done; without a runner, or when it does not
// know the task, the run completes at once. The global script is compiled before the first run. Main thread
// only.

#include "story/INovelController.h"
#include "story/NLangContext.h"

#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

class StandInNovelController final : public Story::INovelController {
public:
    // ArgumentNullException without a context.
    StandInNovelController(std::shared_ptr<Story::NLangContext> context, std::shared_ptr<Logging::ILogger> logger);

    // Logs the script asked for and completes at once.
    void LoadScript(const std::string& scriptName, const std::string& path, bool cancelExec,
                    std::shared_ptr<ICompletionAware> completion) override;
    // Nothing is shown, so there is nothing to leave.
    void SoftExit(const Story::NLangProgram& caller) override;
    void RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                    const std::vector<Story::StoryScriptRef>& scripts) override;

    // Runs the prepared task of that name with the completion; false when it knows no such task. (The farm
    // controller's RunPreparedTask.)
    using PreparedTaskRunner = std::function<bool(const std::string& taskName, std::shared_ptr<ICompletionAware>)>;
    void SetPreparedTaskRunner(PreparedTaskRunner runner) { preparedTaskRunner_ = std::move(runner); }

    // The text the last run compiled (the joined scripts).
    const std::string& LastRunText() const noexcept { return lastRunText_; }
    // Whether the last run's text compiled without an error.
    bool LastRunCompiled() const noexcept { return lastRunCompiled_; }

private:
    std::shared_ptr<Story::NLangContext> context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::string lastRunText_;
    bool lastRunCompiled_ = false;
    PreparedTaskRunner preparedTaskRunner_;
};

} // namespace Corvella::App
