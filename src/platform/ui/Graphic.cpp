#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

namespace Corvella::Engine::UI {

std::optional<float> Graphic::GetFloat(const std::string& parameter) const {
    const auto it = floats_.find(parameter);
    return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<Color> Graphic::GetColorParameter(const std::string& parameter) const {
    const auto it = colors_.find(parameter);
    return it == colors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

bool Graphic::IsVisible() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    return color_.a * CanvasGroup::EffectiveAlpha(*GetGameObject()) > 0.001f;
}

bool Graphic::IsRaycastHit(Vector2 world) const {
    if (!raycastTarget_ || !IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = RectT();
    if (!rect || !rect->ContainsWorldPoint(world)) {
        return false;
    }
    const GameObject& go = *GetGameObject();
    return CanvasGroup::AllowsRaycasts(go) && RectMask::IsInsideMasks(go, world);
}

} // namespace Corvella::Engine::UI
