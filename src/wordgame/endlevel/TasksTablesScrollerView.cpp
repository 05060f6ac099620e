/*
 * Keeps the focused page, the scroll offset and the looks of the cards in step. A drag start
 * stores the offset and clears the timer, fixed updates add up the time and shade the two cards
 * around the position, and the release picks a page and hands it to ScrollTo. SetupPagesData has
 * to run first, since the drag handling does nothing without cards. OffsetOfPage and
 * CalculatePaddings undo each other and must change together.
 */
#include "wordgame/endlevel/TasksTablesScrollerView.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

// Rounds to the nearest whole number, halves to the even one.
std::int32_t RoundHalfToEven(float value) {
    const float whole = std::floor(value);
    const float rest = value - whole;
    auto result = static_cast<std::int32_t>(whole);
    // 1.5 goes up to 2 because 1 is odd, while 2.5 stays at 2. Flooring keeps this right below
    // zero: -0.5 gives -1 with a rest of 0.5, and then 0.
    if (rest > 0.5f || (rest == 0.5f && result % 2 != 0)) {
        ++result;
    }
    return result;
}

} // namespace

TasksTablesScrollerView::TasksTablesScrollerView(std::shared_ptr<const LobbyServices> services)
    : TasksTablesScrollerView(std::move(services), Layout{}) {}

TasksTablesScrollerView::TasksTablesScrollerView(std::shared_ptr<const LobbyServices> services, Layout layout)
    : services_(std::move(services)), layout_(layout), leftInset_(layout.leftInset) {
    // The handlers capture this, so the view must stay at its address while the scroll view can
    // raise them.
    dragStarted_ = scrollView_.DragStarted.Subscribe([this] { ScrollDragStart(); });
    dragEnded_ = scrollView_.DragEnded.Subscribe([this] { ScrollDragEnd(); });
}

const std::vector<std::shared_ptr<TaskScrollerTable>>&
TasksTablesScrollerView::SetupPagesData(std::int32_t tablesCount) {
    ClearOldTables();
    for (std::int32_t id = 0; id <= tablesCount; ++id) {
        auto table = std::make_shared<TaskScrollerTable>(services_);
        table->SetTableOrderID(id, false);
        taskTables_.push_back(std::move(table));
    }
    // The inset must be settled first, as the content width and the page offsets are both computed
    // from it. In the default layout it becomes 0, and two cards asked for give 3 * 600 = 1800
    // units.
    if (layout_.calculateAspectSpacing) {
        CalculateAspectSpacing(tablesCount <= 1);
    }
    scrollView_.SetContentWidth(2 * leftInset_ + layout_.cardWidth * static_cast<float>(taskTables_.size()));
    scrollView_.SetPositionOffset(OffsetOfPage(0));
    // This is the live list, not a copy: the next setup empties and refills it.
    return taskTables_;
}

void TasksTablesScrollerView::ClearOldTables() {
    taskTables_.clear();
    pageID_ = 0;
}

void TasksTablesScrollerView::ShowTask(bool taskHandlerActive) {
    if (layout_.hasCanvasGroup) {
        canvasActive_ = true;
        canvasInteractable_ = true;
        canvasAlpha_ = 1;
        canvasFadeSeconds_ = FadeSeconds;
    }
    if (layout_.hasTasksHandler) {
        tasksShown_ = taskHandlerActive;
    }
}

void TasksTablesScrollerView::ResetState() {
    if (layout_.hasCanvasGroup) {
        // Set without a fade, unlike ShowTask, which leaves a fade length for the alpha to be
        // reached over.
        canvasActive_ = false;
        canvasAlpha_ = 0;
        canvasFadeSeconds_ = 0;
        canvasInteractable_ = false;
    }
    scrollView_.SetHorizontalNormalizedPosition(0);
    if (layout_.hasTasksHandler) {
        tasksShown_ = true;
    }
}

void TasksTablesScrollerView::PreloadSeasonRoomImage(const std::string& iconUrl) {
    if (!iconUrl.empty()) {
        seasonalImage_ = iconUrl;
    }
}

void TasksTablesScrollerView::ScrollDragStart() {
    if (!CheckTables()) {
        return;
    }
    lastDragTime_ = 0;
    // The reference for the drag's direction, both during the drag and on release.
    prevPositionOffest_ = scrollView_.PositionOffset();
    dragTime_ = true;
}

void TasksTablesScrollerView::ScrollDragEnd() {
    if (!CheckTables()) {
        return;
    }
    dragTime_ = false;
    DetectInputBehaviourAndScroll();
}

void TasksTablesScrollerView::FixedUpdate(float deltaTime) {
    if (!dragTime_ || !CheckTables()) {
        return;
    }
    lastDragTime_ += deltaTime;
    scrollDirection_ = scrollView_.PositionOffset() >= prevPositionOffest_;
    std::int32_t page = 0;
    float fraction = 0;
    DetectDynamicPage(page, fraction);
    // Doubling completes the handover at half a page. At position 1.25 cards 1 and 2 both get 0.5;
    // from 1.5 on card 1 gets 0 and card 2 gets 1.
    const float t = std::clamp(2 * fraction, 0.0f, 1.0f);
    const auto count = static_cast<std::int32_t>(taskTables_.size());
    if (page >= 0 && page < count) {
        taskTables_[static_cast<std::size_t>(page)]->UpdateTableVisuals(1 - t);
    }
    // Checked apart from the page itself: pulled back before the first card, the page is -1 and
    // only card 0 is shaded.
    if (page + 1 >= 0 && page + 1 < count) {
        taskTables_[static_cast<std::size_t>(page + 1)]->UpdateTableVisuals(t);
    }
}

void TasksTablesScrollerView::DetectInputBehaviourAndScroll() {
    scrollDirection_ = scrollView_.PositionOffset() >= prevPositionOffest_;
    const float position = CalculatePaddings();
    const float fraction = position - std::floor(position);
    // The time grows only in FixedUpdate, so a drag released before the first update counts as 0 s
    // and is quick.
    const bool quick = lastDragTime_ <= FlickMaxSeconds;
    // The fraction is measured in the drag's direction: forward to 1.2 has covered 0.2 of a page,
    // and so has backward to 0.8, as 1 - 0.8.
    if (scrollDirection_ && fraction >= FlickMinFraction && quick) {
        ScrollNext();
    } else if (!scrollDirection_ && 1 - fraction >= FlickMinFraction && quick) {
        ScrollPrevius();
    } else {
        // The hidden spare card never takes the focus: the page stays on the shown cards.
        pageID_ = std::clamp(RoundHalfToEven(position), 0, LastShownPage());
        ScrollTo(pageID_);
    }
}

void TasksTablesScrollerView::ScrollNext() {
    if (IsShown(pageID_ + 1)) {
        ++pageID_;
        scrollDirection_ = true;
    }
    // Runs even when the page did not change, so that a drag past the last shown card is pulled
    // back.
    ScrollTo(pageID_);
}

void TasksTablesScrollerView::ScrollPrevius() {
    if (IsShown(pageID_ - 1)) {
        --pageID_;
        scrollDirection_ = false;
    }
    ScrollTo(pageID_);
}

void TasksTablesScrollerView::ScrollTo(std::int32_t targetID) {
    scrollView_.ScrollTo(OffsetOfPage(targetID), ScrollSeconds);
    const auto count = static_cast<std::int32_t>(taskTables_.size());
    if (targetID >= 0 && targetID < count) {
        taskTables_[static_cast<std::size_t>(targetID)]->UpdateToDefault();
    }
    // Only the direct neighbours are shaded; cards further away keep the look they had.
    for (const std::int32_t neighbour : {targetID - 1, targetID + 1}) {
        if (neighbour >= 0 && neighbour < count) {
            taskTables_[static_cast<std::size_t>(neighbour)]->UpdateToShaded();
        }
    }
}

float TasksTablesScrollerView::CalculatePaddings() const {
    if (taskTables_.empty()) {
        return 0;
    }
    const float pageWidth = (scrollView_.ContentWidth() - 2 * leftInset_) / static_cast<float>(taskTables_.size());
    // A content no wider than its insets would otherwise lead to a division by zero or a reversed
    // position.
    if (pageWidth <= 0) {
        return 0;
    }
    // With no inset and cards of 600 units, an offset of 900 is position 1.5, halfway between
    // cards 1 and 2.
    return (scrollView_.PositionOffset() - leftInset_) / pageWidth;
}

void TasksTablesScrollerView::DetectDynamicPage(std::int32_t& page, float& fraction) const {
    const float position = CalculatePaddings();
    const float whole = std::floor(position);
    page = static_cast<std::int32_t>(whole);
    fraction = position - whole;
}

bool TasksTablesScrollerView::IsFloatBetween(float value, float bound1, float bound2) {
    return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

void TasksTablesScrollerView::CalculateAspectSpacing(bool) {
    leftInset_ = 0;
}

float TasksTablesScrollerView::OffsetOfPage(std::int32_t id) const {
    return leftInset_ + layout_.cardWidth * static_cast<float>(id);
}

std::int32_t TasksTablesScrollerView::LastShownPage() const {
    std::int32_t last = 0;
    // Runs through the whole list, so a hidden card between shown ones does not end the search.
    for (std::size_t i = 0; i < taskTables_.size(); ++i) {
        if (taskTables_[i]->Active()) {
            last = static_cast<std::int32_t>(i);
        }
    }
    return last;
}

bool TasksTablesScrollerView::IsShown(std::int32_t id) const {
    return id >= 0 && id < static_cast<std::int32_t>(taskTables_.size()) &&
           taskTables_[static_cast<std::size_t>(id)]->Active();
}

} // namespace Corvella::Tillora
