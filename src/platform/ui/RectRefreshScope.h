#pragma once

// While a scope is open on the calling thread, every rectangle of the tree being laid out is known to agree
// with its parent (the layout pass opens one right after refreshing the root of its tree), so the refresh of a
// rectangle whose own rectangle came out unchanged stops there instead of walking its whole subtree again:
// its children's rectangles and positions depend only on it. Scopes nest.

#include "platform/engine/Rect.h"

#include <cstdint>

namespace Corvella::Engine::UI {

class RectTransform;

// Recomputes the rectangles of `root`'s tree that may disagree with their parent, as RectTransform::Refresh would
// leave them: those not computed since they were made, moved or placed directly, and those whose parent's
// rectangle is not the one they were computed from (the others would come out as they are). Nothing is walked
// while the scene's structure is unchanged and no rectangle was placed directly since the tree was last brought
// in line. The layout passes start with it.
void RefreshChangedRects(RectTransform& root);

// The same walk, one rectangle at a time, for a caller that walks the tree anyway (the layout pass gathers it):
// every rectangle of the tree is visited in tree order, parents first, or its subtree refreshed when the caller
// does not walk it. Made before the walk, finished after it; no refresh scope may be opened in between.
class RectRefreshWalk {
public:
    explicit RectRefreshWalk(RectTransform& root);
    RectRefreshWalk(const RectRefreshWalk&) = delete;
    RectRefreshWalk& operator=(const RectRefreshWalk&) = delete;

    // Whether the tree may disagree anywhere (false: nothing to visit).
    bool Needed() const noexcept { return needed_; }
    // Brings `rect` in line with `parentRect` (its parent's rectangle, brought in line before it); whether its
    // children are still to be visited.
    bool Visit(RectTransform& rect, const Engine::Rect& parentRect);
    // Brings the tree of `rect` in line without the caller's walk.
    void VisitTree(RectTransform& rect, const Engine::Rect& parentRect);
    // Whether a visit recomputed a rectangle (whose listeners may have changed the tree).
    bool Refreshed() const noexcept { return refreshed_; }
    // The tree is in line as of the walk's start.
    void Finish();

private:
    RectTransform& root_;
    std::uint64_t version_ = 0;
    std::uint64_t placements_ = 0;
    bool needed_ = false;
    bool refreshed_ = false;
};

class RectRefreshScope {
public:
    RectRefreshScope() noexcept;
    ~RectRefreshScope();
    RectRefreshScope(const RectRefreshScope&) = delete;
    RectRefreshScope& operator=(const RectRefreshScope&) = delete;

    static bool IsOpen() noexcept;
};

} // namespace Corvella::Engine::UI
