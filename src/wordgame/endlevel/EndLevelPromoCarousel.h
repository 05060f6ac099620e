#pragma once

// The paging rules of the level-completed popup's banner strip, apart from the scene: which pages show (those
// whose picture came, ordered by their banner's index), the current page with its dot and sale badge, the
// automatic paging back and forth, and what the end of a finger drag does.
//
// A page is created per banner and shows only once its picture arrived; pages arriving late still take their
// banner's place. `Initialize` forgets every page, also those still waiting for a picture: a picture arriving for a
// forgotten page is to be released. Automatic paging steps every `AutoScrollDelay` seconds in its direction and
// turns at either end (waiting one more delay there); a drag suspends it.
//
// The end of a drag: a drag of at most 0.124 s that went at least 0.14 of a page past a page boundary flips one
// page from the current one in its direction; otherwise the strip snaps to the nearest page (ties to the even),
// clamped to the pages. Content pulled before the first page is left to the scroll view. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

enum class EndLevelPromoMove : std::uint8_t { None, Next, Previous, Snap };

struct EndLevelPromoDecision {
    EndLevelPromoMove move = EndLevelPromoMove::None;
    // The page to snap to (before clamping), for Snap.
    std::int32_t page = 0;
    bool forward = true;
};

class EndLevelPromoCarousel {
public:
    static constexpr float QuickDragSeconds = 0.124f;
    static constexpr float FlipFraction = 0.14f;

    // What the end of a drag does: `offset` and `offsetAtBegin` are how far the content moved left (scroll view
    // units), `pageWidth` the width of one page (positive), `dragSeconds` how long the drag lasted.
    static EndLevelPromoDecision DecideMove(float offset, float offsetAtBegin, float dragSeconds,
                                            float pageWidth) noexcept;
    // The page nearest to the offset, ties to the even one.
    static std::int32_t NearestPage(float offset, float pageWidth) noexcept;

    // Forgets every page (shown or waiting for its picture), page 0 current, the delay taken.
    void Initialize(float autoScrollDelaySeconds);
    // A page made for banner `id`, hidden until its picture arrives.
    void AddPage(std::int32_t id);
    // The picture of banner `id` arrived: true when its page shows now; false (the picture is to be released) for
    // a page that was forgotten or never made, or that shows already.
    bool OnImageLoaded(std::int32_t id);

    // The banner ids of the shown pages, in order.
    const std::vector<std::int32_t>& Pages() const noexcept { return shown_; }
    std::size_t PageCount() const noexcept { return shown_.size(); }
    bool IsVisible() const noexcept { return anyShown_ && !created_.empty(); }
    std::int32_t CurrentPage() const noexcept { return current_; }
    // The dot the marker sits on.
    std::int32_t MarkerPage() const noexcept { return marker_; }
    // The page the content scrolls to after the last move, if it moved.
    std::optional<std::int32_t> TakeScrollTarget() noexcept;

    bool AutoScroll() const noexcept { return autoScroll_; }
    void SetAutoScroll(bool value) noexcept { autoScroll_ = value; }
    float AutoScrollDelay() const noexcept { return autoScrollDelay_; }
    bool AutoScrollForward() const noexcept { return autoScrollDirection_; }
    bool Dragging() const noexcept { return dragging_; }

    void ScrollNext() { Step(true); }
    void ScrollPrevious() { Step(false); }
    // One frame of `seconds`: automatic paging while it runs and pages show.
    void Tick(float seconds);

    // The finger went down at `offset`.
    void BeginDrag(float offset);
    // A fixed step of the drag: its duration grows and the marker follows the nearest page.
    void DragStep(float fixedSeconds, float offset, float pageWidth);
    // The finger went up at `offset`: the move decided and made.
    EndLevelPromoDecision EndDrag(float offset, float pageWidth);
    // A click on a page counts only while no drag runs.
    bool AcceptsClick() const noexcept { return !dragging_; }

private:
    void Step(bool forward);
    void MoveMarker(std::int32_t page);

    std::vector<std::int32_t> created_;
    std::vector<std::int32_t> shown_;
    std::int32_t current_ = 0;
    std::int32_t marker_ = 0;
    std::optional<std::int32_t> scrollTarget_;
    bool anyShown_ = false;
    bool scrollDirection_ = true;
    float offsetAtBegin_ = 0;
    float dragSeconds_ = 0;
    bool dragging_ = false;
    bool autoScroll_ = true;
    bool scrolling_ = true;
    float autoScrollTimer_ = 0;
    bool autoScrollDirection_ = true;
    float autoScrollDelay_ = 5;
};

} // namespace Corvella::Tillora
