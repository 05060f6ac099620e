#pragma once

// Fits its rectangle to the screen's safe area: anchors are the safe area divided by the screen size and
// the offsets are zero. Put it on a full-screen child of a root canvas. The UI pass applies it whenever the
// screen or the safe area changed, and then raises Applied.

#include "framework/core/Event.h"
#include "platform/engine/Rect.h"
#include "platform/ui/UIBehaviour.h"

#include <optional>
#include <vector>

namespace Corvella::Engine::UI {

class SafeArea : public UIBehaviour {
public:
    SafeArea();
    SafeArea(const SafeArea& other);
    ~SafeArea() override;

    // Applies `safeArea` of a `screen` sized screen (nothing when both are as last applied).
    void Apply(const Engine::Rect& safeArea, Vector2 screen);
    Event<>& Applied() noexcept { return applied_; }

    // The safe areas on `root` and its active descendants, in the order GetComponentsInChildren lists them,
    // found from the live safe areas (there are few) instead of a walk over the whole tree.
    static std::vector<SafeArea*> InTree(const GameObject& root);

private:
    std::optional<Engine::Rect> lastArea_;
    Vector2 lastScreen_{};
    Event<> applied_;
};

} // namespace Corvella::Engine::UI
