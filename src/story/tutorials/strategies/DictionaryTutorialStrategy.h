#pragma once

// The second level's dictionary tutorial: after a valid word the popup dims the screen, shows its text and
// lifts and highlights the cells of a revealed word; the next action (the player's tap on a word) ends it and
// records it watched. Without a popup it ends at once, unwatched, to be tried again. Main thread only.

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/strategies/IWordGameTutorialLevel.h"

#include <memory>
#include <vector>

namespace Corvella::Story {

class DictionaryTutorialStrategy final : public AInGameTutorialStrategy {
public:
    explicit DictionaryTutorialStrategy(std::shared_ptr<IWordGameTutorialLevel> level);

    float _parrotTextYOffset = 0.0f;

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;
    void OnTutorialPopupShowing() override;

    const std::vector<TutorialLetterTarget>& WordCells() const noexcept { return wordSortingChangableList; }

private:
    void FindWord();
    void SetHighlights(bool isOn);

    std::shared_ptr<IWordGameTutorialLevel> level_;
    std::vector<TutorialLetterTarget> wordSortingChangableList;
};

} // namespace Corvella::Story
