#pragma once

// The paged card scroller of the end-level task area. SetupPagesData builds a fresh set of cards (one more than
// asked: the spare stays hidden), card 0 focused. The page position is the scrolled offset in cards; a drag
// shades the cards by their share of it, and its release flicks to the next or previous shown card (a short
// drag of at least 0.14 of a page) or settles on the nearest card (halves to the even one), never past the last
// shown card. Also the seasonal-room entry and the area's fade. Main thread only.

#include "wordgame/endlevel/EndLevelPromotionScrollRect.h"
#include "wordgame/endlevel/TaskScrollerTable.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class TasksTablesScrollerView {
public:
    static constexpr float FlickMinFraction = 0.14f;
    static constexpr float FlickMaxSeconds = 0.124f;
    static constexpr float ScrollSeconds = 0.33f;
    static constexpr float FadeSeconds = 0.2f;
    static constexpr const char* SeasonalImageId = "seasonal_invistara_image";

    struct Layout {
        // The card's width and the layout's left (and right) inset, in layout units.
        float cardWidth = 600;
        float leftInset = 60;
        bool calculateAspectSpacing = true;
        // The card holder and the canvas group exist.
        bool hasTasksHandler = true;
        bool hasCanvasGroup = true;
    };

    explicit TasksTablesScrollerView(std::shared_ptr<const LobbyServices> services);
    TasksTablesScrollerView(std::shared_ptr<const LobbyServices> services, Layout layout);

    const std::vector<std::shared_ptr<TaskScrollerTable>>& SetupPagesData(std::int32_t tablesCount);
    void ClearOldTables();
    void ShowTask(bool taskHandlerActive);
    void ResetState();
    void SetEnterSeasonalButtonActive(bool active) { seasonalButtonActive_ = active; }
    // Keeps the room's icon address for the entry (none for an empty address).
    void PreloadSeasonRoomImage(const std::string& iconUrl);
    void ReleaseSeasonalImage() { seasonalImage_.clear(); }
    void PressSeasonalButton() const { SeasonalButtonClicked.Raise(); }

    // --- paging ---
    void ScrollDragStart();
    void ScrollDragEnd();
    // The fixed-rate update: while a drag runs, counts its time and shades the cards by the page position.
    void FixedUpdate(float deltaTime);
    // The frame update: advances the scroll to the focused card.
    void Update(float deltaTime) { scrollView_.Update(deltaTime); }
    void DetectInputBehaviourAndScroll();
    void ScrollNext();
    void ScrollPrevius();
    void ScrollTo(std::int32_t targetID);
    // The page position: 0 at the first card, 1 at the second, ...
    float CalculatePaddings() const;
    void DetectDynamicPage(std::int32_t& page, float& fraction) const;
    bool CheckTables() const { return !taskTables_.empty(); }
    static bool IsFloatBetween(float value, float bound1, float bound2);
    void CalculateAspectSpacing(bool solo);

    std::int32_t CurrentPageID() const noexcept { return pageID_; }
    EndLevelPromotionScrollRect& ScrollView() noexcept { return scrollView_; }
    // The offset at which the card sits at the content's origin.
    float OffsetOfPage(std::int32_t id) const;

    const std::vector<std::shared_ptr<TaskScrollerTable>>& Tables() const noexcept { return taskTables_; }
    bool TasksShown() const noexcept { return tasksShown_; }
    bool CanvasActive() const noexcept { return canvasActive_; }
    bool CanvasInteractable() const noexcept { return canvasInteractable_; }
    // The area's alpha and the fade running towards it (0 when none).
    float CanvasAlpha() const noexcept { return canvasAlpha_; }
    float CanvasFadeSeconds() const noexcept { return canvasFadeSeconds_; }
    bool SeasonalButtonActive() const noexcept { return seasonalButtonActive_; }
    const std::string& SeasonalImage() const noexcept { return seasonalImage_; }
    bool ScrollDirectionForward() const noexcept { return scrollDirection_; }
    float LastDragTime() const noexcept { return lastDragTime_; }
    bool DragInProgress() const noexcept { return dragTime_; }
    float LeftInset() const noexcept { return leftInset_; }

    Event<> SeasonalButtonClicked;

private:
    // The last card a page may settle on: the last shown card (card 0 when none is shown).
    std::int32_t LastShownPage() const;
    bool IsShown(std::int32_t id) const;

    std::shared_ptr<const LobbyServices> services_;
    Layout layout_;
    EndLevelPromotionScrollRect scrollView_;
    std::vector<std::shared_ptr<TaskScrollerTable>> taskTables_;
    EventSubscription dragStarted_;
    EventSubscription dragEnded_;
    float leftInset_;
    bool tasksShown_ = true;
    bool canvasActive_ = false;
    bool canvasInteractable_ = false;
    float canvasAlpha_ = 0;
    float canvasFadeSeconds_ = 0;
    bool seasonalButtonActive_ = false;
    std::string seasonalImage_;
    bool scrollDirection_ = true;
    float prevPositionOffest_ = 0;
    float lastDragTime_ = 0;
    bool dragTime_ = false;
    std::int32_t pageID_ = 0;
};

} // namespace Corvella::Tillora
