/*
 * Keeps the page state of a banner strip as plain numbers and leaves the scrolling itself to the
 * caller. Timer steps and finished drags both move current_ when a move is possible, and the page
 * to scroll to waits in scrollTarget_ until TakeScrollTarget collects it. An id has to go through
 * AddPage before OnImageLoaded accepts it. A drag runs BeginDrag, DragStep, EndDrag, and Tick does
 * nothing in between because scrolling_ is false.
 */
#include "wordgame/endlevel/EndLevelPromoCarousel.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

std::int32_t EndLevelPromoCarousel::NearestPage(float offset, float pageWidth) noexcept {
    if (!(pageWidth > 0)) {
        return 0;
    }
    // In the default rounding mode halves go to the even number: 0.5 gives 0, 1.5 and 2.5 both
    // give 2.
    return static_cast<std::int32_t>(std::nearbyint(offset / pageWidth));
}

EndLevelPromoDecision EndLevelPromoCarousel::DecideMove(float offset, float offsetAtBegin, float dragSeconds,
                                                        float pageWidth) noexcept {
    EndLevelPromoDecision decision;
    decision.forward = offset >= offsetAtBegin;
    if (!(pageWidth > 0)) {
        return decision;
    }
    const float pos = offset / pageWidth;
    const float truncated = std::trunc(pos);
    const bool quick = dragSeconds <= QuickDragSeconds;
    float v = 0;
    if (decision.forward) {
        // With pages 100 wide, a quick drag from 100 to 120 gives pos 1.2 and truncated 1, so -0.2
        // passes the -0.14 limit and the page flips. Ending at 110 gives only -0.1 and falls
        // through to a snap to page 1.
        if (truncated - pos <= -FlipFraction && quick) {
            decision.move = EndLevelPromoMove::Next;
            return decision;
        }
        v = pos - truncated;
    } else {
        // Going back, the distance is measured from the boundary above: a drag from 100 to 80
        // gives pos 0.8 and v 0.2, enough to flip when quick.
        v = truncated - pos + 1;
        if (v >= FlipFraction && quick) {
            decision.move = EndLevelPromoMove::Previous;
            return decision;
        }
    }
    // Offsets before the first page end up here: at pos -0.2 a slow backward drag gives 1.2 and a
    // forward one -0.2, and both leave the move at None.
    if (v < 0 || v > 1) {
        return decision;
    }
    decision.move = EndLevelPromoMove::Snap;
    decision.page = static_cast<std::int32_t>(std::nearbyint(pos));
    return decision;
}

void EndLevelPromoCarousel::Initialize(float autoScrollDelaySeconds) {
    created_.clear();
    shown_.clear();
    current_ = 0;
    marker_ = 0;
    scrollTarget_.reset();
    anyShown_ = false;
    autoScrollDelay_ = autoScrollDelaySeconds;
    autoScrollTimer_ = 0;
}

void EndLevelPromoCarousel::AddPage(std::int32_t id) {
    created_.push_back(id);
}

bool EndLevelPromoCarousel::OnImageLoaded(std::int32_t id) {
    if (std::find(created_.begin(), created_.end(), id) == created_.end() ||
        std::find(shown_.begin(), shown_.end(), id) != shown_.end()) {
        return false;
    }
    // Keeps shown_ sorted by id whatever the order of arrival: 7 arriving after 3 and 9 goes
    // between them.
    shown_.insert(std::upper_bound(shown_.begin(), shown_.end(), id), id);
    anyShown_ = true;
    // The dots are built again and the marker goes back to the first one.
    marker_ = 0;
    return true;
}

std::optional<std::int32_t> EndLevelPromoCarousel::TakeScrollTarget() noexcept {
    auto target = scrollTarget_;
    scrollTarget_.reset();
    return target;
}

void EndLevelPromoCarousel::MoveMarker(std::int32_t page) {
    if (shown_.size() >= 2) {
        marker_ = page;
    }
}

void EndLevelPromoCarousel::Step(bool forward) {
    const auto count = static_cast<std::int32_t>(shown_.size());
    if (count == 0) {
        return;
    }
    const std::int32_t target = current_ + (forward ? 1 : -1);
    // At either end nothing moves and only the automatic direction turns. With 3 pages and
    // current_ 2, an automatic step forward aims at 3 and turns, and the next one goes to 1.
    if (target < 0 || target >= count) {
        autoScrollDirection_ = !autoScrollDirection_;
        return;
    }
    current_ = target;
    MoveMarker(target);
    scrollDirection_ = forward;
    scrollTarget_ = target;
}

void EndLevelPromoCarousel::Tick(float seconds) {
    if (!scrolling_ || shown_.empty()) {
        return;
    }
    autoScrollTimer_ += seconds;
    if (autoScrollTimer_ > autoScrollDelay_) {
        Step(autoScrollDirection_);
        // Restarts from 0 instead of keeping the excess, so one long frame moves a single page at
        // most.
        autoScrollTimer_ = 0;
    }
}

void EndLevelPromoCarousel::BeginDrag(float offset) {
    if (shown_.empty()) {
        return;
    }
    offsetAtBegin_ = offset;
    dragSeconds_ = 0;
    dragging_ = true;
    if (scrolling_ || !autoScroll_) {
        autoScrollTimer_ = 0;
    }
    scrolling_ = false;
    autoScrollDirection_ = scrollDirection_;
}

void EndLevelPromoCarousel::DragStep(float fixedSeconds, float offset, float pageWidth) {
    if (!dragging_) {
        return;
    }
    dragSeconds_ += fixedSeconds;
    const std::int32_t nearest = NearestPage(offset, pageWidth);
    if (nearest >= 0 && nearest < static_cast<std::int32_t>(shown_.size())) {
        MoveMarker(nearest);
    }
}

EndLevelPromoDecision EndLevelPromoCarousel::EndDrag(float offset, float pageWidth) {
    if (shown_.empty()) {
        return {};
    }
    dragging_ = false;
    const EndLevelPromoDecision decision = DecideMove(offset, offsetAtBegin_, dragSeconds_, pageWidth);
    scrollDirection_ = decision.forward;
    switch (decision.move) {
    case EndLevelPromoMove::Next:
        Step(true);
        break;
    case EndLevelPromoMove::Previous:
        Step(false);
        break;
    case EndLevelPromoMove::Snap: {
        const auto last = static_cast<std::int32_t>(shown_.size()) - 1;
        // The decision knows nothing of the page count: with 3 pages, pos 3 asks for page 3 and is
        // clamped to 2.
        current_ = std::clamp(decision.page, 0, last);
        MoveMarker(current_);
        scrollTarget_ = current_;
        break;
    }
    case EndLevelPromoMove::None:
        break;
    }
    if (autoScroll_) {
        if (!scrolling_) {
            autoScrollTimer_ = 0;
        }
        scrolling_ = true;
    } else {
        scrolling_ = false;
        autoScrollTimer_ = 0;
    }
    // Coming after the switch, this overrides the turn Step makes at an end: a quick forward drag
    // on the last page leaves the direction forward, so the next automatic step only turns and the
    // one after it moves back.
    autoScrollDirection_ = scrollDirection_;
    return decision;
}

} // namespace Corvella::Tillora
