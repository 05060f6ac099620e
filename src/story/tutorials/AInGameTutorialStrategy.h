#pragma once

// The base of every in-game tutorial: its name, step texts, current step and running flag, the tutorial popup
// while it is shown, the end event, and the shared operations (start, end with its end event, the delayed
// second end event, showing and hiding the popup, lifting objects above the dimming). A subclass implements
// NextStep and TutorialActionDoneHandler (usually: step + 1, then NextStep). Held by std::shared_ptr; main
// thread only.

#include "story/tutorials/ITutorialOverlay.h"
#include "story/tutorials/ITutorialPopupShower.h"
#include "story/tutorials/ITutorialSorting.h"
#include "story/tutorials/TutorialNamesEnum.h"

#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Story {

// What a strategy reaches outside itself; every member may be missing (its use is then skipped).
struct TutorialStrategyServices {
    std::shared_ptr<ITutorialPopupShower> Popups;
    std::shared_ptr<ITutorialSorting> Sorting;
    // Runs the callback once after that many seconds of game time.
    std::function<void(float seconds, std::function<void()> callback)> CallAfter;
    // A localised text by key, with the fallback when the key has none.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localized;
    std::shared_ptr<Logging::ILogger> Logger;
    // Records the tutorial in the player's watched set (`didRun`: it was shown), for a strategy that records its
    // own end.
    std::function<void(const std::string& name, bool didRun)> SetTutorialWatched;
};

class AInGameTutorialStrategy : public std::enable_shared_from_this<AInGameTutorialStrategy> {
public:
    virtual ~AInGameTutorialStrategy() = default;

    TutorialNamesEnum inGameTutorialName = TutorialNamesEnum::Moves;
    // Seconds before the delayed second end event.
    float disappearEffectTime = 0.0f;

    // The name as text (the member's name).
    std::string InGameTutorialName() const { return TutorialNames::ToString(inGameTutorialName); }
    bool IsTutorialActive() const noexcept { return isTutorialActive_; }
    std::int32_t TutorialStep() const noexcept { return tutorialStep_; }
    const std::vector<std::string>& TutorialsTextList() const noexcept { return tutorialsTextList_; }
    void SetTutorialsTextList(std::vector<std::string> texts) { tutorialsTextList_ = std::move(texts); }
    // The sorting constants of this object; the first one is where lifted objects go.
    const std::vector<TutorialSortingConst>& UISortingData() const noexcept { return uiSortingData_; }
    void SetUISortingData(std::vector<TutorialSortingConst> data) { uiSortingData_ = std::move(data); }
    const TutorialStrategyServices& Services() const noexcept { return services_; }
    void SetServices(TutorialStrategyServices services);
    // The popup while it is shown (null otherwise, or when the shown popup was not a tutorial overlay).
    ITutorialOverlay* TutorialPopup() const noexcept { return tutorialPopup_; }

    // Raised with InGameTutorialName() when the tutorial ends.
    Event<std::string>& TutorialEndedEvent() noexcept { return tutorialEndedEvent_; }

    // Marks the strategy running and sets its step to 0 (subclasses call it, then NextStep(0)).
    virtual void StartTutorial();
    // Logs "{type} tutoriall ENDED", marks the strategy idle and raises the end event (handler failures are
    // logged).
    virtual void EndTutorial();
    // Shows the tutorial popup; when it starts showing it is kept, OnTutorialPopupShowing lays it out, then
    // `onShowing` runs (failures logged). Without a popup to show it through, the tutorial ends at once (its end
    // event tells the controller), so that nothing waits for a popup that never comes.
    virtual void ShowTutorialPopup(std::function<void(ITutorialOverlay* popup)> onShowing, bool isTaskTutorial);
    // Raises the end event again (failures logged).
    virtual void TutorialEndedEventThrower();
    virtual void OnTutorialPopupShowing() {}
    virtual void HideTutorialPopup();
    virtual void NextStep(std::int32_t newStep) = 0;
    virtual void TutorialActionDoneHandler() = 0;

protected:
    AInGameTutorialStrategy() = default;

    // EndTutorial, then the end event again after disappearEffectTime + 0.05 s.
    void EndTutorialImmediateAndDelayed();
    // Lifts the object registered as `objectName` to the first sorting constant; false without one.
    bool LiftObject(const std::string& objectName);
    // Puts every lifted object back.
    void RestoreSorting();
    // The localised text (or the fallback without a localiser).
    std::string Localized(const std::string& key, const std::string& fallback) const;
    Logging::ILogger& Log() const;
    // The type name for the logs.
    virtual std::string StrategyTypeName() const;

    std::int32_t tutorialStep_ = 0;
    bool isTutorialActive_ = false;
    ITutorialOverlay* tutorialPopup_ = nullptr;
    std::vector<std::string> tutorialsTextList_;
    std::vector<TutorialSortingConst> uiSortingData_;
    TutorialStrategyServices services_;
    Event<std::string> tutorialEndedEvent_;
};

} // namespace Corvella::Story
