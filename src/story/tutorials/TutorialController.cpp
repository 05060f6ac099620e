/*
 * Decides whether a named story tutorial should run, picks its script and hands it to the novel
 * controller. RunTutorial checks in a fixed order: name, need, list, script, novel controller,
 * text. The player and the novel controller are fetched through callbacks at each use, so neither
 * has to exist when this object is built.
 */
#include "story/tutorials/TutorialController.h"

#include "story/INovelController.h"

#include "framework/logging/NullLogger.h"
#include "player/profile/Player.h"

#include <exception>
#include <utility>

namespace Corvella::Story {

TutorialController::TutorialController(PlayerSource player, NovelSource novel, std::shared_ptr<Logging::ILogger> logger)
    : player_(std::move(player)), novel_(std::move(novel)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

bool TutorialController::IsTutorialRequired(const std::string& name) {
    // This name is refused before the player is asked, so only a forced run gets past the check.
    if (name == "IslandWord") {
        return false;
    }
    const Tillora::Player* player = player_ ? player_() : nullptr;
    // Without a player nothing counts as required, so an unforced run stops there.
    return player != nullptr && !player->DidUserWatchTutorial(name);
}

bool TutorialController::RunTutorial(const std::string& name, const StoryScriptRef& tutorialAsset, bool force,
                                     std::shared_ptr<ICompletionAware> completion, bool noWarn) {
    if (name.empty()) {
        if (completion) {
            completion->SetCompleted();
        }
        return false;
    }
    logger_->LogInformation("RunTutorial : testing {0}", name);
    // The false result is the caller's only sign here: completion is told nothing.
    if (!force && !IsTutorialRequired(name)) {
        logger_->LogInformation("RunTutorial : {0} is not required", name);
        return false;
    }
    logger_->LogInformation("RunTutorial : {0} is required", name);
    // A list must have been set even for a forced run that brings its own script.
    if (!tutorialsList_) {
        return false;
    }
    StoryScriptRef script;
    const TutorialInfo* found = nullptr;
    for (const TutorialInfo& info : *tutorialsList_) {
        // The first entry wins when a name is listed twice.
        if (info.name == name) {
            found = &info;
            break;
        }
    }
    if (found != nullptr) {
        logger_->LogInformation("RunTutorial : tutorial found - {0}", name);
        if (!found->script) {
            // Nothing will ever end this run, so whoever waits for it is told now.
            logger_->LogError("{0}", "Trying to run an empty tutorial. " + name + " text file is missing or empty");
            if (completion) {
                completion->SetCompleted();
            }
            return true;
        }
        script = found->script;
    } else {
        if (!noWarn) {
            logger_->LogWarning("RunTutorial : tutorial info not found - {0} 0 tutorial count = {1}", name,
                                tutorialsList_->size());
        }
        // The caller's script is a fallback for unlisted names; a listed entry is used even when
        // tutorialAsset is given.
        script = tutorialAsset;
    }
    const std::shared_ptr<INovelController> novel = novel_ ? novel_() : nullptr;
    if (!novel || !script) {
        logger_->LogWarning("RunTutorial : NovelController is null || tinfo is null || tinfo.script is nullÎ  - {0}",
                            name);
        return false;
    }
    if (script->text.empty()) {
        return false;
    }
    logger_->LogInformation("RunTutorial : running tutorial - {0}", name);
    try {
        // The text is wrapped in a new asset carrying the tutorial's name, whatever name the
        // source script had.
        novel->RunScripts(
            name, std::move(completion),
            {std::make_shared<const StoryScriptAsset>(StoryScriptAsset{.name = name, .text = script->text})});
    } catch (const std::exception& error) {
        logger_->LogError("{0}", std::string("RunScriptWhenNovelControllerBecameActive FAILED.  ") + error.what());
    }
    return true;
}

void TutorialController::MarkTutorialCompleted(const std::string& name, bool didRun) {
    // Without a player nothing is recorded. The profile is flagged as changed after the new value
    // is in place.
    if (Tillora::Player* player = player_ ? player_() : nullptr) {
        player->SetTutorialWatched(name, didRun);
        player->SetChanged();
    }
}

} // namespace Corvella::Story
