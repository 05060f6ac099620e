/*
 * Tests a point or a rectangle against the enabled masks on an object and its ancestors, ending
 * the climb at the first object whose mask rejects it.
 */
#include "platform/ui/RectMask.h"

namespace Corvella::Engine::UI {

bool RectMask::IsInsideMasks(const GameObject& go, Vector2 world) {
    bool inside = true;
    for (const GameObject* current = &go; current && inside; current = current->Parent()) {
        current->ForEachComponent<RectMask>([&](const RectMask& mask) {
            const RectTransform* rect = mask.RectT();
            // The callback returns nothing and cannot end the iteration, so checking inside skips
            // further tests once a mask has failed.
            if (inside && mask.Enabled() && rect && !rect->ContainsWorldPoint(world)) {
                inside = false;
            }
        });
    }
    return inside;
}

bool RectMask::IsVisibleThroughMasks(const RectTransform& rect) {
    const Engine::Rect own = rect.WorldRect();
    bool visible = true;
    for (const GameObject* current = rect.GetGameObject(); current && visible; current = current->Parent()) {
        current->ForEachComponent<RectMask>([&](const RectMask& mask) {
            const RectTransform* maskRect = mask.RectT();
            if (!visible || !mask.Enabled() || !maskRect) {
                return;
            }
            // Both are axis-aligned bounds, so under rotation this is coarser than the point test,
            // which works in the mask's local space.
            const Engine::Rect clip = maskRect->WorldRect();
            // Touching edges do not count as overlapping; an empty rectangle inside the mask still shows.
            visible = own.width == 0.0f || own.height == 0.0f ? clip.Contains(own.Center()) : clip.Overlaps(own);
        });
    }
    return visible;
}

} // namespace Corvella::Engine::UI
