#pragma once

// While a scope is open on the calling thread, every rectangle of the tree being laid out is known to agree
// with its parent (the layout pass opens one right after refreshing the root of its tree), so the refresh of a
// rectangle whose own rectangle came out unchanged stops there instead of walking its whole subtree again:
// its children's rectangles and positions depend only on it. Scopes nest.

namespace Corvella::Engine::UI {

class RectRefreshScope {
public:
    RectRefreshScope() noexcept;
    ~RectRefreshScope();
    RectRefreshScope(const RectRefreshScope&) = delete;
    RectRefreshScope& operator=(const RectRefreshScope&) = delete;

    static bool IsOpen() noexcept;
};

} // namespace Corvella::Engine::UI
