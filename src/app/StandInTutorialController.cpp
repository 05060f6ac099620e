/*
 * Decides whether a tutorial is due, runs its script through the story runner and records it as
 * watched in the player's profile. RunTutorial wraps the caller's completion in WatchedOnEnd, so
 * the record is made before the caller hears of the end. The player is fetched anew at each use;
 * without one, no tutorial is required and nothing is recorded.
 */
#include "app/StandInTutorialController.h"

#include "framework/logging/NullLogger.h"

#include <utility>

namespace Corvella::App {

namespace {

// Records the tutorial as watched when its story run ends, then tells whoever waits for it.
class WatchedOnEnd final : public ICompletionAware {
public:
    WatchedOnEnd(std::function<void()> record, std::shared_ptr<ICompletionAware> next)
        : record_(std::move(record)), next_(std::move(next)) {}
    void SetCompleted() override {
        if (record_) {
            // The function is taken out before it is called, so a repeated SetCompleted does not
            // record again.
            std::exchange(record_, nullptr)();
        }
        if (next_) {
            next_->SetCompleted();
        }
    }

private:
    std::function<void()> record_;
    std::shared_ptr<ICompletionAware> next_;
};

} // namespace

StandInTutorialController::StandInTutorialController(std::function<Tillora::Player*()> player,
                                                     std::shared_ptr<Story::INovelController> novel,
                                                     TutorialList tutorials, std::shared_ptr<Logging::ILogger> logger)
    : player_(std::move(player)), novel_(std::move(novel)), tutorials_(std::move(tutorials)),
      logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

bool StandInTutorialController::IsTutorialRequired(const std::string& name) {
    // This name is never required, whatever the profile says; only `force` gets it past the check
    // in RunTutorial.
    if (name == "IslandWord") {
        return false;
    }
    const Tillora::Player* player = player_ ? player_() : nullptr;
    return player != nullptr && !player->DidUserWatchTutorial(name);
}

bool StandInTutorialController::RunTutorial(const Story::TutorialExecProps& props) {
    if (props.name.empty()) {
        if (props.completion) {
            props.completion->SetCompleted();
        }
        return false;
    }
    if (!props.force && !IsTutorialRequired(props.name)) {
        return false;
    }
    Story::StoryScriptRef script = props.script;
    // A script given by the caller wins; otherwise the first tutorial of that name in the list
    // supplies it.
    if (!script && tutorials_) {
        if (const auto list = tutorials_()) {
            for (const auto& tutorial : list->tutorialsList) {
                if (tutorial.name == props.name) {
                    script = tutorial.script;
                    break;
                }
            }
        }
    }
    const std::string name = props.name;
    // The callback holds copies of the player function and the name, not `this`, because the run
    // may end after this call has returned.
    auto end = std::make_shared<WatchedOnEnd>(
        [player = player_, name] {
            if (Tillora::Player* profile = player ? player() : nullptr) {
                profile->SetTutorialWatched(name, true);
                profile->SetChanged();
            }
        },
        props.completion);
    if (!script || !novel_) {
        if (!props.noWarning) {
            logger_->LogWarning("Tutorial {Name} has no script", name);
        }
        // Without a script or a story runner the tutorial still ends through the wrapper, so it
        // counts as watched and is not asked for again.
        end->SetCompleted();
        return true;
    }
    logger_->LogInformation("Tutorial {Name} runs {Script}", name, script->name);
    novel_->RunScripts(name, end, {script});
    return true;
}

void StandInTutorialController::MarkTutorialCompleted(const std::string& name, bool didRun) {
    if (Tillora::Player* player = player_ ? player_() : nullptr) {
        // With `didRun` false the tutorial is stored as not watched, so IsTutorialRequired can ask
        // for it again.
        player->SetTutorialWatched(name, didRun);
        player->SetChanged();
    }
}

void StandInTutorialController::StartInGameTutorial(const std::string& name,
                                                    std::shared_ptr<ICompletionAware> completion) {
    logger_->LogInformation("In-level tutorial {Name} is not built; it is skipped", name);
    // The completion is called directly, so skipping an in-level tutorial records nothing in the
    // profile.
    if (completion) {
        completion->SetCompleted();
    }
}

} // namespace Corvella::App
