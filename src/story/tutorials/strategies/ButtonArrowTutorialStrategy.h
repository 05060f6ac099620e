#pragma once

// A farm tutorial that points at one button from its left: step 0 shows the popup with the full dimming and
// the step's text, the arrow on the button and the button lifted above the dimming; the next action ends it
// (the end event again after the popup's fade). A screen that does not show the button ends it at once with a
// logged error. MovesTutorialStrategy and ShuffleTutorialStrategy are its two uses. Main thread only.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IFarmTutorialTargets.h"

#include <string>

namespace Corvella::Story {

class ButtonArrowTutorialStrategy : public AInGameTutorialStrategy {
public:
    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    void OnTutorialPopupShowing() override;

protected:
    ButtonArrowTutorialStrategy(TutorialNamesEnum name, TutorialButtonTarget button, std::string missingSortingError);

private:
    TutorialButtonTarget button_;
    std::string missingSortingError_;
};

class MovesTutorialStrategy final : public ButtonArrowTutorialStrategy {
public:
    explicit MovesTutorialStrategy(TutorialButtonTarget movesButton);
};

class ShuffleTutorialStrategy final : public ButtonArrowTutorialStrategy {
public:
    explicit ShuffleTutorialStrategy(TutorialButtonTarget shuffleButton);
};

} // namespace Corvella::Story
