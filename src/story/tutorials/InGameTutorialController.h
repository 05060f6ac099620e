#pragma once

// One screen's in-game tutorials (the farm's, the level's): strategies by name, started by name with an end
// callback and a completion, the awaited action forwarded to the running strategy, the end reported once per
// start. The level table answers which tutorial belongs to a level. Held by std::shared_ptr; main thread only.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/TutorialStartData.h"

#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Story {

class InGameTutorialController : public std::enable_shared_from_this<InGameTutorialController> {
public:
    explicit InGameTutorialController(std::shared_ptr<Logging::ILogger> logger = nullptr);

    // Scene settings: the strategies of this screen and its level table.
    std::vector<std::shared_ptr<AInGameTutorialStrategy>> tutorialsStrategyList;
    std::vector<TutorialStartData> tutorialsSettings;

    // Adds a strategy to the list (call Init or Reinit afterwards).
    void Register(std::shared_ptr<AInGameTutorialStrategy> strategy);

    // Rebuilds the map from the list; idle afterwards. Two strategies of one name throw ArgumentException.
    void Init();
    void Reinit() { Init(); }

    // Starts the named tutorial. An unknown or empty name tells `completion` at once (the callback is not
    // called). A start without callback keeps the previous one.
    void TutorialStartCommand(const std::string& tutorialName, std::function<void()> callback,
                              std::shared_ptr<ICompletionAware> completion);
    // The action the named tutorial waits for was done: forwarded to it when it is running.
    void TutorialTriggerActionHandler(const std::string& tutorialName);
    // The named strategy ended: completion, idle, then the end callback.
    void TutorialCompleteEventHandler(const std::string& tutorialName);
    bool CheckForTutorialName(const std::string& tutorialName) const;
    // The tutorial that belongs to `level` (see the level table); `tutorialName` starts as Moves.
    bool IsTutorialExist(std::int32_t level, TutorialNamesEnum& tutorialName) const;

    bool IsTutorialActive() const noexcept { return isTutorialActive_; }
    const std::string& ActiveTutorialName() const noexcept { return activeTutorialName_; }
    // The strategy registered as `tutorialName`, or null.
    std::shared_ptr<AInGameTutorialStrategy> FindStrategy(const std::string& tutorialName) const;
    template <typename T> std::shared_ptr<T> FindStrategy(TutorialNamesEnum name) const {
        return std::dynamic_pointer_cast<T>(FindStrategy(TutorialNames::ToString(name)));
    }

    // Raised with the name when a start begins a tutorial (after the strategy started).
    Event<std::string>& TutorialStarted() noexcept { return tutorialStarted_; }

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::unordered_map<std::string, std::shared_ptr<AInGameTutorialStrategy>> tutorialsStrategyDictionary_;
    std::unordered_map<std::string, EventSubscription> endSubscriptions_;
    std::function<void()> currentTutorialCallback_;
    std::shared_ptr<ICompletionAware> tutorialIca_;
    bool isTutorialActive_ = false;
    std::string activeTutorialName_;
    Event<std::string> tutorialStarted_;
};

} // namespace Corvella::Story
