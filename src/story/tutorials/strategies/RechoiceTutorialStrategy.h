#pragma once

// The farm's re-choice tutorial, nine steps over the popup: texts with the player's name, the camera rolled to
// the task's spot, then the player is let re-choose (step 4, no dimming, arrow at the middle), the re-choice's
// end leads to step 5, and step 8 closes everything. It ends through its own completion. Main thread only.

#include "framework/core/ICompletionAware.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IFarmTutorialTargets.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class RechoiceTutorialStrategy final : public AInGameTutorialStrategy, public ICompletionAware {
public:
    explicit RechoiceTutorialStrategy(std::shared_ptr<IRechoiceTutorialFarm> farm);

    // The camera spot shown first; empty shows none.
    std::string taskName;
    std::string locationName;
    std::string userNameToReplace = "%%name%%";

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    void OnTutorialPopupShowing() override;
    void SetCompleted() override;

private:
    // Entry `index` of the texts as stored, with the player's name put in.
    std::string Text(std::size_t index) const;
    void ShowText(std::size_t index, float boxY);

    std::shared_ptr<IRechoiceTutorialFarm> farm_;
};

} // namespace Corvella::Story
