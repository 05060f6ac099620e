#include "platform/ui/RectMask.h"

namespace Corvella::Engine::UI {

bool RectMask::IsInsideMasks(const GameObject& go, Vector2 world) {
    for (const GameObject* current = &go; current; current = current->Parent()) {
        for (RectMask* mask : current->GetComponents<RectMask>()) {
            const RectTransform* rect = mask->RectT();
            if (mask->Enabled() && rect && !rect->ContainsWorldPoint(world)) {
                return false;
            }
        }
    }
    return true;
}

bool RectMask::IsVisibleThroughMasks(const RectTransform& rect) {
    const Engine::Rect own = rect.WorldRect();
    for (const GameObject* current = rect.GetGameObject(); current; current = current->Parent()) {
        for (RectMask* mask : current->GetComponents<RectMask>()) {
            const RectTransform* maskRect = mask->RectT();
            if (!mask->Enabled() || !maskRect) {
                continue;
            }
            const Engine::Rect clip = maskRect->WorldRect();
            // Touching edges do not count as overlapping; an empty rectangle inside the mask still shows.
            const bool overlaps =
                own.width == 0.0f || own.height == 0.0f ? clip.Contains(own.Center()) : clip.Overlaps(own);
            if (!overlaps) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Corvella::Engine::UI
