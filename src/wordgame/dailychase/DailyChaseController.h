#pragma once

// The daily chase on the level screen, one per level screen: the level flow's view of it (its tutorial made over
// the level's board when a chase level starts, and the word check the tutorial makes) and what the chase level's
// plugin drives (the tutorial word). The bee on its cell, the progress bar and the hive's free bees are not drawn
// yet: their calls change nothing. Main thread only.

#include "wordgame/dailychase/DailyChaseTutorial.h"
#include "wordgame/game/IDailyChaseLevelView.h"

#include "puzzle/plugins/LiveOpsServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class DailyChaseController final : public IDailyChaseLevelView, public IDailyChaseController {
public:
    explicit DailyChaseController(DailyChaseTutorialServices tutorial);
    ~DailyChaseController() override;

    DailyChaseTutorial* Tutorial() const { return tutorial_.Get(); }

    // --- IDailyChaseLevelView
    void Init(std::shared_ptr<IDailyChaseCampaign> campaign) override;
    void InitTutorial(SelectedLetters* selectedLetters, WordBoardGrid* board, LetterWheel* letterWheel) override;
    bool IsWordTutorialPassed(const std::string& word) const override;

    // --- IDailyChaseController
    void SetButtonViewActive(bool) override {}
    void ShowCurrentItem(IWordBoardCell*) override {}
    void SetTutorialWord(const std::string& word) override;
    void UnlockAdditionalReward() override {}
    void ResetProgress(std::int32_t, std::int32_t) override {}
    void CollectItem(IWordBoardCell*, std::int32_t, std::int32_t, std::int32_t) override {}
    void ShowNextItem(IWordBoardCell*) override {}
    void ShowAdditionalItems(const std::vector<IWordBoardCell*>&) override {}

private:
    DailyChaseTutorialServices services_;
    Engine::ObjectPtr<SelectedLetters> selectedLetters_;
    Engine::ObjectPtr<DailyChaseTutorial> tutorial_;
    std::shared_ptr<IDailyChaseCampaign> campaign_;
    // A word given before the tutorial's view was made.
    std::optional<std::string> pendingWord_;
};

} // namespace Corvella::Tillora::Presentation
