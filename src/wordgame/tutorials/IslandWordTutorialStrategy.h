#pragma once

// "IslandWord": on the first level with an island word the level's tutorial view dims the screen with the
// character's line ("Some puzzles have a challenge word to find!") and the island word's cells are lifted above
// the dimming (once the board has cells: checked every 0.1 s for at most 3 s); any tap on the view ends it.

#include "wordgame/tutorials/ILevelTutorialScene.h"

#include "story/tutorials/AInGameTutorialStrategy.h"
#include "story/tutorials/ITutorialOverlay.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class IslandWordTutorialStrategy final : public Story::AInGameTutorialStrategy {
public:
    static constexpr std::int32_t BoardSorting = 1;
    static constexpr const char* DefaultText = "Some puzzles have a challenge word to find!";
    static constexpr float CheckSeconds = 0.1f;
    static constexpr std::int32_t GiveUpChecks = 30;

    IslandWordTutorialStrategy(std::shared_ptr<Story::IWordGameLockalTutorialView> view,
                               std::shared_ptr<ILevelTutorialScene> scene);

    // Scene setting: the vertical offset of the character's text box.
    float parrotTextYOffset = 0.0f;

    void StartTutorial() override;
    void NextStep(std::int32_t newStep) override;
    void TutorialActionDoneHandler() override;

    // The seconds the lifting routine has waited for the board.
    float WaitedSeconds() const noexcept { return static_cast<float>(waitedChecks_) * CheckSeconds; }

protected:
    std::string StrategyTypeName() const override { return "IslandWordTutorialStrategy"; }

private:
    void HighLightIslandWord(std::uint64_t run);
    void RestoreBoardSorting();

    std::shared_ptr<Story::IWordGameLockalTutorialView> tutorialView_;
    std::shared_ptr<ILevelTutorialScene> scene_;
    // Each start and end moves it on, so that a routine of an earlier run stops.
    std::uint64_t run_ = 0;
    // The checks waited so far (counted, so that 3 s is 30 checks exactly).
    std::int32_t waitedChecks_ = 0;
};

} // namespace Corvella::Tillora
