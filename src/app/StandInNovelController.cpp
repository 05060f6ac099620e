/*
 * Compiles the scripts of a story run and ends the run without playing them. RunScripts keeps the
 * joined text and the compile result for the accessors, then hands the completion to the
 * prepared-task runner or calls it itself. A failed compile is only logged, so whoever waits for
 * the run still gets its end.
 */
#include "app/StandInNovelController.h"

#include "story/NLangCompiler.h"
#include "story/NLangProgram.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::App {

StandInNovelController::StandInNovelController(std::shared_ptr<Story::NLangContext> context,
                                               std::shared_ptr<Logging::ILogger> logger)
    : context_(std::move(context)), logger_(std::move(logger)) {
    if (!context_) {
        throw ArgumentNullException("context");
    }
    if (!logger_) {
        // With the null logger in place the other methods can log without a check.
        logger_ = Logging::NullLogger::Instance();
    }
}

void StandInNovelController::LoadScript(const std::string& scriptName, const std::string& path, bool,
                                        std::shared_ptr<ICompletionAware> completion) {
    logger_->LogInformation("Story script {Script} ({Path}) asked for; no story scene runs it", scriptName, path);
    if (completion) {
        completion->SetCompleted();
    }
}

void StandInNovelController::SoftExit(const Story::NLangProgram&) {}

void StandInNovelController::RunScripts(const std::string& name, std::shared_ptr<ICompletionAware> completion,
                                        const std::vector<Story::StoryScriptRef>& scripts) {
    std::string text;
    std::string names;
    for (const Story::StoryScriptRef& script : scripts) {
        // A null or unnamed script is left out, and the others still run.
        if (!script || script->name.empty()) {
            logger_->LogError("Script is null or empty");
            continue;
        }
        text += script->text;
        // The line break keeps the last line of one script from joining the first line of the
        // next.
        text += '\n';
        names += names.empty() ? script->name : ", " + script->name;
    }
    lastRunText_ = text;
    // Reset before the attempt, so that an exception or a compile error leaves it false.
    lastRunCompiled_ = false;
    try {
        context_->Initialize(nullptr);
        std::string errorMessage;
        bool error = false;
        const auto program = Story::NLangCompiler::Compile(*context_, text, errorMessage, error);
        if (error) {
            logger_->LogError("Story run {Name} does not compile: {Error}", name, errorMessage);
        } else {
            lastRunCompiled_ = true;
            program->SetName(name);
        }
    } catch (const Exception& failure) {
        logger_->LogError("Story run {Name} does not compile: {Error}", name, std::string(failure.what()));
    }
    // A task's run ends with the task's scene animation, as its script would end it.
    if (const auto dot = name.rfind('.'); preparedTaskRunner_ && dot != std::string::npos && dot + 1 < name.size()) {
        // The task is what follows the last dot: "farm.barn" gives "barn". A name without a dot,
        // or one ending in it such as "farm.", does not get here.
        const std::string task = name.substr(dot + 1);
        if (preparedTaskRunner_(task, completion)) {
            logger_->LogInformation("Story run {Name} with scripts [{Scripts}] ends with task {Task}", name, names,
                                    task);
            // The runner has taken over the completion, so calling it below as well would end the
            // run twice.
            return;
        }
    }
    logger_->LogInformation("Story run {Name} with scripts [{Scripts}] completed", name, names);
    if (completion) {
        completion->SetCompleted();
    }
}

} // namespace Corvella::App
