#pragma once

// Reading the layout sizes of an object, and running the layout pass.

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Corvella::Engine::UI {

struct LayoutUtility {
    // The winning value of the object's enabled layout elements (0 when none has an opinion); the preferred
    // size is at least the minimum size.
    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    // Whether a layout group should leave the object out.
    static bool IsIgnored(const RectTransform& rect);
    // The children a layout group arranges: active, with a rectangle, not ignoring layout.
    static std::vector<RectTransform*> LayoutChildren(const RectTransform& rect);
};

struct LayoutRebuilder {
    // Runs the layout pass on `root` and everything below it at once.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The same; answers whether every layout part of the tree reports its changes (the UI pass may then skip
    // the tree while it reports none).
    static bool RebuildLayout(RectTransform& root);
    // The next UI pass lays out the rectangle's tree again (RectTransform::NoteLayoutChange).
    static void MarkLayoutForRebuild(RectTransform& rect) { rect.NoteLayoutChange(); }
};

} // namespace Corvella::Engine::UI
