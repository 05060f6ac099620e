#pragma once

// While a scope is open on the calling thread, every rectangle of the tree being laid out is known to agree
// with its parent (the layout pass opens one right after refreshing the root of its tree), so the refresh of a
// rectangle whose own rectangle came out unchanged stops there instead of walking its whole subtree again:
// its children's rectangles and positions depend only on it. Scopes nest.

namespace Corvella::Engine::UI {

class RectTransform;

// Recomputes the rectangles of `root`'s tree that may disagree with their parent, as RectTransform::Refresh would
// leave them: those not computed since they were made, moved or placed directly, and those whose parent's
// rectangle is not the one they were computed from (the others would come out as they are). Nothing is walked
// while the scene's structure is unchanged and no rectangle was placed directly since the tree was last brought
// in line. The layout passes start with it.
void RefreshChangedRects(RectTransform& root);

class RectRefreshScope {
public:
    RectRefreshScope() noexcept;
    ~RectRefreshScope();
    RectRefreshScope(const RectRefreshScope&) = delete;
    RectRefreshScope& operator=(const RectRefreshScope&) = delete;

    static bool IsOpen() noexcept;
};

} // namespace Corvella::Engine::UI
