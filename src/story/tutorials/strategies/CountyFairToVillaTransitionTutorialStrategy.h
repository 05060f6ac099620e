#pragma once

// The county fair's hand-over to the next farm: it loads its two pictures and ends as soon as it starts
// (releasing them again); a popup it holds loses its full-screen blocker and is hidden. Main thread only.

#include "framework/core/ICompletionAware.h"
#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IFarmTutorialTargets.h"

#include <memory>
#include <string>

namespace Corvella::Story {

class CountyFairToVillaTransitionTutorialStrategy final : public AInGameTutorialStrategy, public ICompletionAware {
public:
    explicit CountyFairToVillaTransitionTutorialStrategy(std::shared_ptr<ICountyFairTransitionImages> images);
    ~CountyFairToVillaTransitionTutorialStrategy() override;

    std::string _bgImagePath;
    std::string _paperSheetPath;

    void StartTutorial() override;
    void EndTutorial() override;
    void NextStep(std::int32_t) override {}
    void TutorialActionDoneHandler() override {}
    void SetCompleted() override;

private:
    void ReleaseImages();

    std::shared_ptr<ICountyFairTransitionImages> images_;
    bool loaded_ = false;
};

} // namespace Corvella::Story
