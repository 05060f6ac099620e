/*
 * Finds strategies by name and follows a run from start to end. Register fills a list, Init builds
 * the lookup map from it, and TutorialStartCommand subscribes to the strategy's end event before
 * starting it; that event then completes the run. The completion, the callback and the active name
 * are held once for the whole controller, not per strategy. IsTutorialExist is separate and reads
 * only the level settings.
 */
#include "story/tutorials/InGameTutorialController.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <algorithm>
#include <utility>

namespace Corvella::Story {

InGameTutorialController::InGameTutorialController(std::shared_ptr<Logging::ILogger> logger)
    : logger_(logger ? std::move(logger) : Logging::NullLogger::Instance()) {}

// A strategy added after Init cannot be found by name until Init runs again.
void InGameTutorialController::Register(std::shared_ptr<AInGameTutorialStrategy> strategy) {
    if (strategy) {
        tutorialsStrategyList.push_back(std::move(strategy));
    }
}

void InGameTutorialController::Init() {
    isTutorialActive_ = false;
    activeTutorialName_.clear();
    endSubscriptions_.clear();
    tutorialsStrategyDictionary_.clear();
    std::unordered_map<std::string, std::shared_ptr<AInGameTutorialStrategy>> map;
    for (const auto& strategy : tutorialsStrategyList) {
        if (!strategy) {
            continue;
        }
        // emplace does not overwrite: a second strategy with the same name gives false here and
        // ends Init with an exception.
        if (!map.emplace(strategy->InGameTutorialName(), strategy).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    strategy->InGameTutorialName());
        }
    }
    // The member map is replaced only after all names proved unique. After a throw it stays empty,
    // as cleared above, and CheckForTutorialName refuses every name.
    tutorialsStrategyDictionary_ = std::move(map);
}

bool InGameTutorialController::CheckForTutorialName(const std::string& tutorialName) const {
    if (tutorialName.empty()) {
        logger_->LogError("Manual name is null or empty!");
        return false;
    }
    // An empty map, as before Init, is logged; a name missing from a filled map just gives false.
    if (tutorialsStrategyDictionary_.empty()) {
        logger_->LogWarning("Tutorials dictionary is null or empty!");
        return false;
    }
    return tutorialsStrategyDictionary_.contains(tutorialName);
}

std::shared_ptr<AInGameTutorialStrategy> InGameTutorialController::FindStrategy(const std::string& tutorialName) const {
    const auto found = tutorialsStrategyDictionary_.find(tutorialName);
    return found == tutorialsStrategyDictionary_.end() ? nullptr : found->second;
}

void InGameTutorialController::TutorialStartCommand(const std::string& tutorialName, std::function<void()> callback,
                                                    std::shared_ptr<ICompletionAware> completion) {
    if (!CheckForTutorialName(tutorialName)) {
        // A running tutorial keeps its own completion.
        if (completion) {
            completion->SetCompleted();
        }
        return;
    }
    tutorialIca_ = std::move(completion);
    activeTutorialName_ = tutorialName;
    isTutorialActive_ = true;
    if (callback) {
        currentTutorialCallback_ = std::move(callback);
    }
    const std::shared_ptr<AInGameTutorialStrategy> strategy = FindStrategy(tutorialName);
    const std::weak_ptr<InGameTutorialController> weak = weak_from_this();
    // Subscribing has to come before StartTutorial, because a strategy can end inside it:
    // ShowTutorialPopup without a popup service ends the tutorial at once, and a later
    // subscription would miss that event.
    endSubscriptions_[tutorialName] = strategy->TutorialEndedEvent().Subscribe([weak](const std::string& name) {
        if (const auto self = weak.lock()) {
            self->TutorialCompleteEventHandler(name);
        }
    });
    strategy->StartTutorial();
    tutorialStarted_.Raise(tutorialName);
}

void InGameTutorialController::TutorialTriggerActionHandler(const std::string& tutorialName) {
    if (!CheckForTutorialName(tutorialName)) {
        return;
    }
    const std::shared_ptr<AInGameTutorialStrategy> strategy = FindStrategy(tutorialName);
    // A trigger for a tutorial that is not running is dropped, so it cannot advance the steps of
    // an idle strategy.
    if (strategy && strategy->IsTutorialActive()) {
        strategy->TutorialActionDoneHandler();
    }
}

void InGameTutorialController::TutorialCompleteEventHandler(const std::string& tutorialName) {
    // The completion belongs to one start: it is told once.
    if (auto completion = std::exchange(tutorialIca_, nullptr)) {
        // tutorialIca_ is already null here, so a repeated or nested end event finds no completion
        // to tell again.
        completion->SetCompleted();
    }
    isTutorialActive_ = false;
    endSubscriptions_.erase(tutorialName);
    if (currentTutorialCallback_) {
        // The copy keeps the function alive while it runs, even if it starts another tutorial and
        // so replaces currentTutorialCallback_.
        const std::function<void()> callback = currentTutorialCallback_;
        callback();
    }
}

bool InGameTutorialController::IsTutorialExist(std::int32_t level, TutorialNamesEnum& tutorialName) const {
    // The output is set even when the result is false, so callers must go by the return value.
    tutorialName = TutorialNamesEnum::Moves;
    const auto found = std::find_if(tutorialsSettings.begin(), tutorialsSettings.end(),
                                    [level](const TutorialStartData& entry) { return entry.startOnLevel == level; });
    if (found == tutorialsSettings.end()) {
        return false;
    }
    // Below level 8 the matching entry's own tutorial is returned. From 8 on, a match is still
    // needed, but the entry with the highest start level supplies the name: with entries at 3, 8
    // and 12, level 3 gives its own, level 8 gives that of 12, and level 9 gives false.
    if (level < 8) {
        tutorialName = found->tutorialName;
        return true;
    }
    // The list holds at least the entry found above, so neither this search nor the next can
    // return end().
    const auto highest = std::max_element(
        tutorialsSettings.begin(), tutorialsSettings.end(),
        [](const TutorialStartData& a, const TutorialStartData& b) { return a.startOnLevel < b.startOnLevel; });
    const std::int32_t top = highest->startOnLevel;
    tutorialName =
        std::find_if(tutorialsSettings.begin(), tutorialsSettings.end(), [top](const TutorialStartData& entry) {
            return entry.startOnLevel == top;
        })->tutorialName;
    return true;
}

} // namespace Corvella::Story
