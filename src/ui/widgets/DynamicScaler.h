#pragma once

// The height coefficient of a target rectangle against the reference height of the portrait layout:
// |(height − offset max y − offset min y) ÷ _referenceHeight|.

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class DynamicScaler : public Engine::UI::UIBehaviour {
public:
    DynamicScaler() = default;
    DynamicScaler(const DynamicScaler&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> _targetRectTransform;
    float _referenceHeight = 1920.0f;

    // 0 without a target or a reference height.
    float GetMultiplierCoefficient() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override {
        _targetRectTransform.Reset(map.Remap(_targetRectTransform.Get()));
    }
};

} // namespace Corvella::Widgets
