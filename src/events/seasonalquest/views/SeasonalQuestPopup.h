#pragma once

// The seasonal quest's popup (`seasonalQuest`, 61): the quest's levels as rows (SeasonalQuestLevelController, built
// on demand from the template with or without the video column), the items toward the next level, the time left, the
// info button (`seasonal_quest_info_popup`), the season pass button and the close button (placement
// "SeasonalQuestClosed", then the popup hides). Every claim and every change of the pass refreshes all rows.
//
// Opening it completes the levels the held items reach (`PlayLevelupIfNeeded`, 0.2 s after the first refresh): each
// completion spends the items through the quest, then the lock bar (SeasonalQuestBlockerView) moves from the row after
// the last completed level to the current one and the list scrolls with it; an input blocker covers the list from the
// moment a level-up is possible until the bar's move ends (or until no level completes).
//
// Layout component "SeasonalQuestPopup" (besides the shared popup members): the row templates `_levelRowPrefab_RV`
// and `_levelRowPrefab_Simple`, `_rowGrid` (the rows' parent), `_listContent`, `_blocker`, `_inputBlocker`, the
// progress `_progressBar`, `_progressText`, `_nextLevelText`, `_progressIndicator` (sprites `_reachedSprite`,
// `_notReachedSprite`), `_timerText`, the header `_headerText`, `_headerImage`, `_headerForegroundImage`,
// `_headerRibbonImage`, the buttons `_infoButton`, `_closeQuestButton`, `_passButton` with `_passActiveIcon` and
// `_passInactiveIcon`, the ropes `_sideRopes`, `_centerRope`, `_videoTicket`, the panels `_topPanel`, `_bottomPanel`
// and the tooltips' `_globalCloseTooltipButton`; template resources/layouts/seasonal_quest_popup.json. Main thread
// only.

#include "events/seasonalquest/views/SeasonalQuestLevel.h"

#include "ui/popups/framework/GenericPopup.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Slider.h"

#include <climits>

namespace Corvella::Tillora::Presentation {

// The lock bar between the reached and the locked rows. Its animator rests in "Idle" until AnimateToPosition plays
// "Scroll_start": a bar that was only made neither moves nor asks the list to scroll.
class SeasonalQuestBlockerView : public Engine::Behaviour {
public:
    static constexpr const char* IdleState = "Idle";
    static constexpr const char* ScrollStartState = "Scroll_start";
    static constexpr const char* ScrollEndState = "Scroll_end";
    static constexpr std::int32_t ScrollEventId = 1;

    SeasonalQuestBlockerView();
    SeasonalQuestBlockerView(const SeasonalQuestBlockerView& other);

    // Its own rect when none is set.
    Engine::ObjectPtr<Engine::UI::RectTransform> _rootRect;
    // Seconds of the move.
    float scrollTime = 1;

    void SetupPositionInstantly(Engine::Vector2 pos);
    // Keeps the target's y and plays "Scroll_start", whose event 1 starts the move.
    void AnimateToPosition(Engine::Vector2 pos);
    // Event 1 moves the bar to the kept y over the scroll time and raises ScrollWindow at once; other ids do nothing.
    void AnimEventCallback(std::int32_t eventID);
    // The move's end: "Scroll_end", then ScrollAnimationEnd.
    void EndAnimation();

    Engine::Animator& Animator() noexcept { return animator_; }
    float TargetY() const noexcept { return targetY_; }
    bool IsMoving() const noexcept { return moving_; }
    Engine::Vector2 Position() const;
    Event<>& ScrollWindow() noexcept { return scrollWindow_; }
    Event<>& ScrollAnimationEnd() noexcept { return scrollAnimationEnd_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::UI::RectTransform* Rect() const;
    void BuildAnimator();

    Engine::Animator animator_;
    float targetY_ = 0;
    float fromY_ = 0;
    float elapsed_ = 0;
    bool moving_ = false;
    Event<> scrollWindow_;
    Event<> scrollAnimationEnd_;
    EventSubscription finished_;
};

class SeasonalQuestPopup final : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData>,
                                 public Engine::UI::ITextCommandTarget {
public:
    // The text player's drag of the list: one scroll step toward the first rows or toward the last, while the list
    // is not blocked and the step moves it (the list ends at the first row and at the last row's step).
    static constexpr const char* ScrollUpCommand = "scroll up";
    static constexpr const char* ScrollDownCommand = "scroll down";

    static constexpr const char* LayoutKey = "seasonal_quest_popup";
    static constexpr const char* ClosedPlacement = "SeasonalQuestClosed";
    // The image ids the header's pictures are loaded under (SeasonalQuestPopupServices::LoadPicture).
    static constexpr const char* HeaderImageId = "seasonal_quest_header";
    static constexpr const char* HeaderForegroundImageId = "seasonal_quest_header_foreground";
    static constexpr const char* HeaderRibbonImageId = "seasonal_quest_header_ribbon";
    static constexpr float CompleteDelay = 0.2f;
    static constexpr float ScrollSeconds = 1.0f;
    // The last row's bar sits this much lower.
    static constexpr float LastRowOffset = 20;

    SeasonalQuestPopup() = default;
    SeasonalQuestPopup(const SeasonalQuestPopup& other);

    Engine::ObjectPtr<SeasonalQuestLevelController> _levelRowPrefab_RV;
    Engine::ObjectPtr<SeasonalQuestLevelController> _levelRowPrefab_Simple;
    Engine::ObjectPtr<Engine::GameObject> _rowGrid;
    Engine::ObjectPtr<Engine::UI::RectTransform> _listContent;
    Engine::ObjectPtr<SeasonalQuestBlockerView> _blocker;
    Engine::ObjectPtr<Engine::GameObject> _inputBlocker;
    Engine::ObjectPtr<Engine::UI::Slider> _progressBar;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nextLevelText;
    Engine::ObjectPtr<Engine::UI::Image> _progressIndicator;
    std::string _reachedSprite = "quest/progress_reached.png";
    std::string _notReachedSprite = "quest/progress.png";
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _headerText;
    Engine::ObjectPtr<Engine::UI::Image> _headerImage;
    Engine::ObjectPtr<Engine::UI::Image> _headerForegroundImage;
    Engine::ObjectPtr<Engine::UI::Image> _headerRibbonImage;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::UI::Button> _closeQuestButton;
    Engine::ObjectPtr<Engine::UI::Button> _passButton;
    Engine::ObjectPtr<Engine::GameObject> _passActiveIcon;
    Engine::ObjectPtr<Engine::GameObject> _passInactiveIcon;
    Engine::ObjectPtr<Engine::GameObject> _sideRopes;
    Engine::ObjectPtr<Engine::GameObject> _centerRope;
    Engine::ObjectPtr<Engine::GameObject> _videoTicket;
    Engine::ObjectPtr<Engine::UI::RectTransform> _topPanel;
    Engine::ObjectPtr<Engine::UI::RectTransform> _bottomPanel;
    Engine::ObjectPtr<Engine::UI::Button> _globalCloseTooltipButton;

    // Refreshes the progress and the rows from..to (built on demand); `complete` runs 0.2 s later.
    void UpdateState(std::int32_t updateFromLvl, std::int32_t updateToLvl, std::function<void()> complete = nullptr);
    void UpdateBlockerBarPos();
    void PlayLevelupIfNeeded();
    void SetBramwellsPassButton();
    void BuySubscription();
    void UpdateTimer();

    const std::vector<Engine::ObjectPtr<SeasonalQuestLevelController>>& Rows() const noexcept { return rows_; }
    // The row's y in the list (its top edge), 0 without it.
    float RowY(std::size_t index) const;
    float ScrollStep() const;
    bool IsInputBlocked() const;
    bool IsLevelUpAnimating() const noexcept { return levelUpAnimation_; }
    std::int32_t BlockerStartId() const noexcept { return startId_; }
    std::int32_t BlockerEndId() const noexcept { return endId_; }
    // The list content's height now and where its move ends.
    float ListPosition() const;
    float ListTarget() const noexcept { return scrollTarget_; }

    void UpdateEverySecond() override { UpdateTimer(); }

    bool TakesTextCommand(const std::string& line) const override;
    bool RunTextCommand(const std::string& line) override;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Start() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    std::shared_ptr<CurrentSeasonalQuest> Quest() const;
    SeasonalQuestLevelController* ActiveTemplate() const;
    void After(float seconds, std::function<void()> call);
    void RebuildLayout();
    void SetListPosition(float y);
    void ScrollListTo(float y);
    void SetInputBlocker(bool shown);
    void OnTooltipOpened(SeasonalQuestItemTooltipView* tooltip);
    void CompleteShowing();
    // Where the typed scroll command moves the list (its position now when it does not apply).
    float ScrolledPosition(const std::string& line) const;

    std::vector<Engine::ObjectPtr<SeasonalQuestLevelController>> rows_;
    bool levelUpAnimation_ = false;
    std::int32_t startId_ = -1;
    std::int32_t endId_ = 0;
    float scrollFrom_ = 0;
    float scrollTarget_ = 0;
    float scrollElapsed_ = -1;
    std::vector<EventSubscription> buttons_;
    EventSubscription passChanged_;
    EventSubscription scrollWindow_;
    EventSubscription scrollEnd_;
    EventSubscription tooltipClose_;
};

} // namespace Corvella::Tillora::Presentation
