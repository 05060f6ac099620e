#pragma once

// Clips its subtree to its own rectangle: parts outside are neither drawn nor hit. Scroll views put one on
// their viewport.

#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class RectMask : public UIBehaviour {
public:
    RectMask() = default;
    RectMask(const RectMask&) = default;

    // Whether `world` lies inside every enabled mask on `go` and above it.
    static bool IsInsideMasks(const GameObject& go, Vector2 world);
    // Whether the world rectangle of `rect` overlaps every enabled mask above and on its object.
    static bool IsVisibleThroughMasks(const RectTransform& rect);
};

} // namespace Corvella::Engine::UI
