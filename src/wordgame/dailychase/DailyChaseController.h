#pragma once

// The daily chase on the level screen, one per level screen: the level flow's view of it (its tutorial, its
// progress bar and its hive made over the level's board when a chase level starts, and the word check the
// tutorial makes) and what the chase level's plugin drives: the bee on its cell (the next one 0.5 s after a
// collect, only the last of several pending), the bar's milestones and fill, the collected bee's flight to the
// bar, the free-bee bonus and the hive's free bees flying onto their cells. Main thread only.

#include "wordgame/dailychase/DailyChaseLevelButton.h"
#include "wordgame/dailychase/DailyChaseLevelProgress.h"
#include "wordgame/dailychase/DailyChaseTutorial.h"
#include "wordgame/game/IDailyChaseLevelView.h"

#include "backend/images/HeldSprite.h"
#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class DailyChaseItemController;
}

namespace Corvella::Tillora::Presentation {

struct DailyChaseLevelViewServices {
    DailyChaseLevelButtonServices hive;
    // The milestones of the campaign the level starts with; by default those of the chase feature's campaign.
    std::function<std::vector<DailyChaseBarMilestone>(const IDailyChaseCampaign&)> Milestones;
    // The bee view of a board cell; by default the level screen's cell's own.
    std::function<DailyChaseItemController*(IWordBoardCell*)> ItemOf;
    // The level number of the board's game (its configuration id; a chase level counts as the player's next main
    // level); by default read from the board's game.
    std::function<std::int32_t(const WordBoardGrid&)> LevelNumber;
    // The campaign's item picture (ImageId "daily_chase" at the campaign's item image address) comes through
    // these; without a loader, or for a campaign without an address, the bees keep the built-in picture.
    std::shared_ptr<Assets::IImageLoader> Images;
    std::shared_ptr<Logging::ILogger> Logger;
    // The address of the campaign's item picture; by default the chase campaign's resolved `ciiu`.
    std::function<std::string(const IDailyChaseCampaign&)> ItemImageUrl;
};

class DailyChaseController final : public IDailyChaseLevelView, public IDailyChaseController {
public:
    // How long after a collect the next bee shows, when the bar moves after a collect, and its own delay.
    static constexpr float NextItemSeconds = 0.5f;
    static constexpr float CollectUpdateSeconds = 1.0f;
    static constexpr float BarDelaySeconds = 0.2f;
    // The bee's built-in picture on the cells, and the image id its campaign's picture loads under.
    static constexpr const char* ItemSprite = "daily_chase";
    static constexpr const char* ItemImageId = "daily_chase";
    // The sorting layer the tutorial lifts the word's cells and the wheel to.
    static constexpr const char* TutorialSortingLayer = "Tutorial";
    // The level number on which the level screen runs its words tutorial, which lets only the word it guides
    // through: a chase level of that number (a player who has not won a level yet) is guided by it, and the chase
    // tutorial stands aside (no message, no refused word, nothing marked watched) until a later chase level.
    static constexpr std::int32_t WordsTutorialLevel = 1;

    explicit DailyChaseController(DailyChaseTutorialServices tutorial, DailyChaseLevelViewServices views = {});
    ~DailyChaseController() override;

    DailyChaseTutorial* Tutorial() const { return tutorial_.Get(); }
    // The level's words tutorial guides this level: the chase tutorial gets no word.
    bool TutorialStandsAside() const noexcept { return standsAside_; }
    DailyChaseLevelProgressController& ProgressBar() noexcept { return progress_; }
    DailyChaseLevelButton* Hive() const { return hive_.Get(); }

    // --- IDailyChaseLevelView
    void Init(std::shared_ptr<IDailyChaseCampaign> campaign) override;
    void InitTutorial(SelectedLetters* selectedLetters, WordBoardGrid* board, LetterWheel* letterWheel) override;
    bool IsWordTutorialPassed(const std::string& word) const override;
    // The bar and the hive under `parent` (InitTutorial makes them beside the board).
    void CreateViews(Engine::GameObject& parent);

    // --- IDailyChaseController
    void SetButtonViewActive(bool shown) override;
    void ShowCurrentItem(IWordBoardCell* cell) override;
    void SetTutorialWord(const std::string& word) override;
    void UnlockAdditionalReward() override;
    void ResetProgress(std::int32_t current, std::int32_t maximum) override;
    void CollectItem(IWordBoardCell* cell, std::int32_t maximum, std::int32_t previous, std::int32_t current) override;
    void ShowNextItem(IWordBoardCell* cell) override;
    void ShowAdditionalItems(const std::vector<IWordBoardCell*>& cells) override;

    // The picture the bees show: the campaign's once it has arrived, else the built-in one.
    std::string ItemPicture() const;

private:
    // The loaded picture and the bees shown so far, which get it when it arrives (shared with the load).
    struct Picture {
        std::string sprite;
        std::vector<Engine::ObjectPtr<DailyChaseItemController>> shown;
    };
    DailyChaseItemController* ItemOf(IWordBoardCell* cell) const;
    void PreloadItemImage();
    static void ShowWith(Picture& picture, DailyChaseItemController* item);
    void Show(DailyChaseItemController* item);

    DailyChaseTutorialServices services_;
    DailyChaseLevelViewServices views_;
    Engine::ObjectPtr<SelectedLetters> selectedLetters_;
    Engine::ObjectPtr<DailyChaseTutorial> tutorial_;
    Engine::ObjectPtr<DailyChaseLevelButton> hive_;
    DailyChaseLevelProgressController progress_;
    std::shared_ptr<IDailyChaseCampaign> campaign_;
    // A word given before the tutorial's view was made.
    std::optional<std::string> pendingWord_;
    std::optional<bool> pendingHiveShown_;
    bool standsAside_ = false;
    // The pending delayed show of the next bee, run by the bar's view.
    Engine::Coroutine setupItem_;
    std::shared_ptr<Picture> picture_ = std::make_shared<Picture>();
    // Released (a running load given up) with the controller.
    Assets::HeldSprite itemImage_;
};

} // namespace Corvella::Tillora::Presentation
